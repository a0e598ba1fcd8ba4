#pragma once
// Turns the content files into what the data folder will hold: the packed assets of each bundle,
// the manifest, and the scene and resource files. Every file is read and checked here; a broken
// one adds an error naming it, and nothing is written while any error stands.

#include "engine/assets/bundle_manifest_format.h"
#include "tools/content_builder/bundle_writer.h"
#include "tools/content_builder/content_scan.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct PackedContent {
    std::map<std::string, std::vector<PackedAsset>> bundles;
    engine::BundleManifest manifest;
    // Relative path → bytes, copied unchanged.
    std::map<std::string, std::vector<std::uint8_t>> scenes;
    std::map<std::string, std::vector<std::uint8_t>> resources;
};

// `platform` names the manifest bundle, so no content bundle may carry that name.
PackedContent PackContent(const ContentSources& sources, std::string_view platform,
                          std::vector<std::string>& errors);

} // namespace tools
