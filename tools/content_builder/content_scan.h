#pragma once
// Finds the content files: content/scenes, content/bundles/<bundle>/..., content/resources and
// content/manifest.json, plus extra trees of generated files laid over content/bundles and
// content/resources.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tools {

// Relative path ('/'-separated) → the file it comes from.
using FileTable = std::map<std::string, std::filesystem::path>;

struct ContentSources {
    std::map<std::string, FileTable> bundles;
    FileTable scenes;
    FileTable resources;
    std::optional<std::filesystem::path> manifest;
};

// A file of an extra root replaces the file at the same path of an earlier root. Names starting
// with '.' are skipped. Missing extra roots are skipped too: their generator may not exist.
ContentSources ScanContent(const std::filesystem::path& contentRoot,
                           const std::vector<std::filesystem::path>& extraBundleRoots,
                           const std::vector<std::filesystem::path>& extraResourceRoots,
                           std::vector<std::string>& errors);

} // namespace tools
