#include "tools/content_builder/content_output.h"

#include "engine/assets/bundle_archive.h"
#include "tools/content_builder/file_bytes.h"

#include <system_error>

namespace tools {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

engine::Result<void> ResetFolder(const fs::path& folder) {
    std::error_code error;
    fs::remove_all(folder, error);
    if (!error) {
        fs::create_directories(folder, error);
    }
    if (error) {
        return engine::Fail(folder.string() + ": cannot be emptied: " + error.message());
    }
    return {};
}

void WriteBundleChecked(const fs::path& file, const std::string& name, const std::vector<PackedAsset>& assets,
                        std::vector<std::string>& errors) {
    if (const engine::Result<void> written = WriteBundle(file, name, assets); !written) {
        errors.push_back(written.Error());
        return;
    }
    const engine::Result<engine::BundleArchive> reopened = engine::BundleArchive::OpenFile(file);
    if (!reopened) {
        errors.push_back("the written bundle does not read back: " + reopened.Error());
    }
}

void WriteCopies(const fs::path& folder, const std::map<std::string, std::vector<std::uint8_t>>& files,
                 std::vector<std::string>& errors) {
    for (const auto& [path, bytes] : files) {
        if (const engine::Result<void> written = WriteFileBytes(folder / path, bytes); !written) {
            errors.push_back(written.Error());
        }
    }
}

} // namespace

std::vector<std::string> WriteContent(const PackedContent& content, const fs::path& dataRoot,
                                      std::string_view platform) {
    std::vector<std::string> errors;
    const fs::path streaming = dataRoot / "StreamingAssets";
    for (const fs::path& folder : {streaming, dataRoot / "Resources", dataRoot / "Scenes"}) {
        if (const engine::Result<void> reset = ResetFolder(folder); !reset) {
            errors.push_back(reset.Error());
        }
    }
    if (!errors.empty()) {
        return errors;
    }
    for (const auto& [name, assets] : content.bundles) {
        WriteBundleChecked(streaming / name, name, assets, errors);
    }
    const PackedAsset manifest{.path = std::string(engine::kManifestAssetPath),
                               .type = engine::BundleAssetType::Manifest,
                               .bytes = Bytes(content.manifest.ToJson()),
                               .spriteSheet = nullptr};
    WriteBundleChecked(streaming / platform, std::string(platform), {manifest}, errors);
    WriteCopies(dataRoot / "Resources", content.resources, errors);
    WriteCopies(dataRoot / "Scenes", content.scenes, errors);
    return errors;
}

} // namespace tools
