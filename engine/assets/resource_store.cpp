#include "engine/assets/resource_store.h"

#include "engine/assets/asset_memory.h"
#include "engine/assets/file_request.h"
#include "engine/assets/sprite.h"
#include "engine/assets/text_asset.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_data.h"

#include <fstream>
#include <map>
#include <system_error>

namespace engine {
namespace {

// These must stand above the tables, which copy them: objects in one source file are initialized
// in the order they are defined.
const std::type_index kTemplate = typeid(Template);
const std::type_index kImage = typeid(Sprite);
const std::type_index kClip = typeid(AudioClipAsset);
const std::type_index kText = typeid(TextAsset);

const ResourceFileKind kTemplateFiles[] = {{".json", BundleAssetType::Template, kTemplate}};
const ResourceFileKind kImageFiles[] = {{".png", BundleAssetType::Texture, kImage}};
// Order decides when both files exist: the .wav is taken and the .ogg is not looked at.
const ResourceFileKind kClipFiles[] = {{".wav", BundleAssetType::Audio, kClip},
                                       {".ogg", BundleAssetType::Audio, kClip}};
const ResourceFileKind kTextFiles[] = {{".txt", BundleAssetType::Text, kText},
                                       {".json", BundleAssetType::Text, kText}};
// The class made is part of the key in Loaded(), so "a.json" asked for as Asset or as Template is
// one shared object, while asking for it as TextAsset makes a second one.
const ResourceFileKind kAnyFiles[] = {{".json", BundleAssetType::Template, kTemplate},
                                      {".png", BundleAssetType::Texture, kImage},
                                      {".wav", BundleAssetType::Audio, kClip},
                                      {".ogg", BundleAssetType::Audio, kClip},
                                      {".txt", BundleAssetType::Text, kText}};

// Resource files are small; this only keeps a wrong file from filling the memory.
constexpr std::uint64_t kMaxResourceBytes = 64ull << 20;

// Keyed by full file name and class made. The references are weak, so an entry alone does not keep
// its asset in memory and may outlive it.
std::map<std::pair<std::string, std::type_index>, std::weak_ptr<Asset>>& Loaded() {
    static std::map<std::pair<std::string, std::type_index>, std::weak_ptr<Asset>> loaded;
    return loaded;
}

} // namespace

std::shared_ptr<Asset> ResourceStore::Load(std::string_view path, std::type_index type) {
    std::span<const ResourceFileKind> files;
    if (type == typeid(Template)) {
        files = kTemplateFiles;
    } else if (type == typeid(Sprite)) {
        files = kImageFiles;
    } else if (type == typeid(AudioClipAsset)) {
        files = kClipFiles;
    } else if (type == typeid(TextAsset)) {
        files = kTextFiles;
    } else if (type == typeid(Asset)) {
        files = kAnyFiles;
    }
    // An image may have its sheet (cells, nine-slice borders, pixels per unit) beside it, as in a
    // bundle: "<name>.sprite.json".
    const std::filesystem::path sheetFile =
        std::filesystem::path(Application::resourcesPath()) / (std::string(path) + ".sprite.json");
    return LoadFile(path, files,
                    [&sheetFile](const std::string& name, BundleAssetType kind,
                                 std::vector<std::uint8_t> bytes) -> Result<std::shared_ptr<Asset>> {
                        nlohmann::json sheet;
                        std::error_code code;
                        if (kind == BundleAssetType::Texture &&
                            std::filesystem::is_regular_file(sheetFile, code)) {
                            std::ifstream in(sheetFile, std::ios::binary);
                            sheet = nlohmann::json::parse(in, nullptr, false);
                            if (sheet.is_discarded() || !sheet.is_object()) {
                                return Fail(sheetFile.string() + " is not a JSON object");
                            }
                        }
                        return MakeAsset(name, kind, std::move(bytes), sheet);
                    });
}

std::shared_ptr<Asset> ResourceStore::LoadFile(std::string_view path, std::span<const ResourceFileKind> kinds,
                                               const Maker& make) {
    if (!IsSafeAssetPath(path)) {
        Log::Warning("resource path \"" + std::string(path) +
                     "\" does not name a file in the resource store");
        return nullptr;
    }
    const std::filesystem::path base =
        std::filesystem::path(Application::resourcesPath()) / std::string(path);
    for (const ResourceFileKind& kind : kinds) {
        std::filesystem::path file = base;
        file += std::string(kind.suffix);
        const auto key = std::make_pair(file.string(), kind.made);
        if (auto it = Loaded().find(key); it != Loaded().end()) {
            if (std::shared_ptr<Asset> existing = it->second.lock(); AssetMemory::IsAlive(existing)) {
                return existing;
            }
            Loaded().erase(it);
        }
        std::error_code code;
        if (!std::filesystem::is_regular_file(file, code)) {
            continue;
        }
        std::atomic<float> progress{0.0f};
        const std::atomic<bool> cancel{false};
        Result<std::vector<std::uint8_t>> bytes = ReadLocalFile(file, kMaxResourceBytes, progress, cancel);
        Result<std::shared_ptr<Asset>> made =
            bytes ? make(AssetShortName(path), kind.type, *std::move(bytes)) : Fail(bytes.Error());
        if (!made) {
            Log::Warning("resource \"" + file.string() + "\" cannot be read: " + made.Error());
            return nullptr;
        }
        std::shared_ptr<Asset> asset = *std::move(made);
        AssetMemory::Keep(asset);
        Loaded()[key] = asset;
        return asset;
    }
    return nullptr;
}

std::size_t ResourceStore::UnloadUnusedAssets() {
    const std::size_t released = AssetMemory::UnloadUnused();
    // Runs after the release, so that the entries of assets just freed go in the same call.
    std::erase_if(Loaded(), [](const auto& entry) { return entry.second.expired(); });
    return released;
}

} // namespace engine
