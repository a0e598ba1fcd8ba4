#pragma once
// Writes packed content to the data folder:
//   StreamingAssets/<bundle>     one bundle file per bundle
//   StreamingAssets/<platform>   the manifest bundle, holding the asset "AssetBundleManifest"
//   Resources/..., Scenes/...    copies of the resource and scene files
// The three folders are the builder's own: whatever they held before is replaced, so a bundle
// or scene removed from the content disappears from the build too.

#include "tools/content_builder/content_pack.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// Each bundle written is read back with the engine's reader, so a bundle the game cannot open
// fails the build instead. Returns the errors; empty on success.
std::vector<std::string> WriteContent(const PackedContent& content, const std::filesystem::path& dataRoot,
                                      std::string_view platform);

} // namespace tools
