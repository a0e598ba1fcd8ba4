#pragma once
// Writes one asset bundle: a zip archive of the assets and their catalogue
// (docs/bundle-format.md). Output is reproducible: the same assets give the same bytes.

#include "engine/assets/bundle_format.h"
#include "engine/core/result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tools {

struct PackedAsset {
    std::string path; // inside the bundle
    engine::BundleAssetType type = engine::BundleAssetType::Text;
    std::vector<std::uint8_t> bytes;
    nlohmann::json spriteSheet; // textures only: the description beside the image, or null
};

// Writes the bundle, or says why the file could not be written.
engine::Result<void> WriteBundle(const std::filesystem::path& file, const std::string& bundleName,
                                 const std::vector<PackedAsset>& assets);

} // namespace tools
