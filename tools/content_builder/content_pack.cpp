#include "tools/content_builder/content_pack.h"

#include "engine/core/quoted.h"
#include "engine/core/scene_data_check.h"
#include "tools/content_builder/content_checks.h"
#include "tools/content_builder/file_bytes.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using engine::Quoted;

// Reads a file and records why it failed, so that every caller can go on to the next file.
std::optional<std::vector<std::uint8_t>> Read(const fs::path& file, std::vector<std::string>& errors) {
    engine::Result<std::vector<std::uint8_t>> bytes = ReadFileBytes(file);
    if (!bytes) {
        errors.push_back(bytes.Error());
        return std::nullopt;
    }
    return *std::move(bytes);
}

// Gives a texture the sprite sheet description beside it, if there is one; false when that is broken.
bool AttachSpriteSheet(const FileTable& files, PackedAsset& image, std::vector<std::string>& errors) {
    const std::string stem = image.path.substr(0, image.path.size() - std::string_view(".png").size());
    const auto sheet = files.find(stem + std::string(kSpriteSheetSuffix));
    if (sheet == files.end()) {
        return true;
    }
    const auto bytes = Read(sheet->second, errors);
    if (!bytes) {
        return false;
    }
    engine::Result<nlohmann::json> json = ParseJsonObject(*bytes);
    const auto size = engine::ReadPngSize(image.bytes);
    std::string error = json.Error();
    if (json && size) {
        const engine::Result<std::vector<engine::SpriteCell>> cells = engine::ParseSpriteCells(*json, *size);
        if (cells) {
            image.spriteSheet = *std::move(json);
            return true;
        }
        error = cells.Error();
    }
    errors.push_back(sheet->second.string() + ": " + error);
    return false;
}

std::vector<PackedAsset> PackBundle(const FileTable& files, std::vector<std::string>& errors) {
    std::vector<PackedAsset> assets;
    std::map<std::string, fs::path> shortNames;
    for (const auto& [path, source] : files) {
        if (IsSpriteSheetFile(path)) {
            if (!files.contains(SpriteSheetImagePath(path))) {
                errors.push_back(source.string() + ": a sprite sheet needs its image " +
                                 Quoted(SpriteSheetImagePath(path)) + " beside it");
            }
            continue;
        }
        if (path == engine::kBundleCatalogName) {
            errors.push_back(source.string() + ": the name is reserved for the bundle's catalogue");
            continue;
        }
        const auto type = AssetTypeOfFile(path);
        if (!type) {
            errors.push_back(source.string() + ": not an asset file (.json, .png, .wav, .ogg or .txt)");
            continue;
        }
        const std::string shortName = engine::AssetShortName(path);
        if (const auto [other, added] = shortNames.emplace(shortName, source); !added) {
            errors.push_back(source.string() + ": another asset of the bundle is named " + Quoted(shortName) +
                             " too (" + other->second.string() + ")");
            continue;
        }
        auto bytes = Read(source, errors);
        if (!bytes) {
            continue;
        }
        if (const engine::Result<void> checked = CheckAssetBytes(path, *type, *bytes); !checked) {
            errors.push_back(source.string() + ": " + checked.Error());
            continue;
        }
        PackedAsset asset{.path = path, .type = *type, .bytes = std::move(*bytes), .spriteSheet = nullptr};
        if (*type == engine::BundleAssetType::Texture && !AttachSpriteSheet(files, asset, errors)) {
            continue;
        }
        assets.push_back(std::move(asset));
    }
    return assets;
}

// content/manifest.json: {"dependencies": {"<bundle>": ["<bundle it needs>", ...]}}. Adds what it
// lists to `table`, whose keys are the bundles, or says what is wrong.
engine::Result<void> ReadDependencies(const nlohmann::json& json,
                                      engine::BundleManifest::DependencyTable& table) {
    for (const auto& [key, value] : json.items()) {
        if (key != "dependencies" || !value.is_object()) {
            return engine::Fail("only an object \"dependencies\" belongs here, not " + Quoted(key));
        }
        for (const auto& [bundle, needs] : value.items()) {
            if (!table.contains(bundle)) {
                return engine::Fail(Quoted(bundle) + " is not a bundle");
            }
            if (!needs.is_array()) {
                return engine::Fail("the dependencies of " + Quoted(bundle) + " are not an array");
            }
            for (const nlohmann::json& need : needs) {
                if (!need.is_string()) {
                    return engine::Fail("the dependencies of " + Quoted(bundle) +
                                        " hold something that is not a bundle name");
                }
                table[bundle].push_back(need.get<std::string>());
            }
        }
    }
    return {};
}

engine::BundleManifest PackManifest(const ContentSources& sources, std::vector<std::string>& errors) {
    engine::BundleManifest::DependencyTable table;
    for (const auto& entry : sources.bundles) {
        table[entry.first];
    }
    const std::string origin = sources.manifest ? sources.manifest->string() : "manifest";
    if (sources.manifest) {
        const auto bytes = Read(*sources.manifest, errors);
        if (!bytes) {
            return {};
        }
        const engine::Result<nlohmann::json> json = ParseJsonObject(*bytes);
        const engine::Result<void> read = json ? ReadDependencies(*json, table) : engine::Fail(json.Error());
        if (!read) {
            errors.push_back(origin + ": " + read.Error());
            return {};
        }
    }
    engine::Result<engine::BundleManifest> created = engine::BundleManifest::Create(std::move(table));
    if (!created) {
        errors.push_back(origin + ": " + created.Error());
        return {};
    }
    return *std::move(created);
}

std::map<std::string, std::vector<std::uint8_t>> PackCopies(const FileTable& files, bool onlyJson,
                                                            std::vector<std::string>& errors) {
    std::map<std::string, std::vector<std::uint8_t>> copies;
    for (const auto& [path, source] : files) {
        const bool isJson = path.ends_with(".json");
        if (onlyJson && !isJson) {
            errors.push_back(source.string() + ": not a scene file (.json)");
            continue;
        }
        auto bytes = Read(source, errors);
        if (!bytes) {
            continue;
        }
        std::string error;
        if (onlyJson) {
            const engine::Result<nlohmann::json> scene = ParseJsonObject(*bytes);
            error = scene ? engine::SceneData::CheckSceneData(*scene).Error() : scene.Error();
        } else if (isJson) {
            error = ParseJsonText(*bytes).Error();
        }
        if (!error.empty()) {
            errors.push_back(source.string() + ": " + error);
            continue;
        }
        copies.emplace(path, std::move(*bytes));
    }
    return copies;
}

} // namespace

PackedContent PackContent(const ContentSources& sources, std::string_view platform,
                          std::vector<std::string>& errors) {
    PackedContent packed;
    for (const auto& [name, files] : sources.bundles) {
        if (name == platform) {
            errors.push_back("bundle " + Quoted(name) +
                             ": the name is taken by the platform's manifest bundle");
            continue;
        }
        packed.bundles.emplace(name, PackBundle(files, errors));
    }
    // Takes the sources and not `packed.bundles`, so a bundle refused above still counts as a
    // known name and does not cause a second error in the dependencies.
    packed.manifest = PackManifest(sources, errors);
    packed.scenes = PackCopies(sources.scenes, true, errors);
    packed.resources = PackCopies(sources.resources, false, errors);
    return packed;
}

} // namespace tools
