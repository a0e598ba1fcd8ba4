/*
 * Lists the content files by relative path without opening them. ScanContent takes scenes and
 * resources first and then the bundle roots, and the extra roots write into the same tables, so
 * the order of the roots decides which file wins. A name that cannot be used is reported and left
 * out, and a folder that cannot be read ends only the walk it occurred in.
 */
#include "tools/content_builder/content_scan.h"

#include "engine/assets/bundle_format.h"

#include <system_error>

namespace tools {
namespace {

namespace fs = std::filesystem;

bool IsHidden(const fs::path& path) {
    return path.filename().string().starts_with('.');
}

// Every regular file below `root`, by its path relative to `root`.
void ScanTree(const fs::path& root, FileTable& files, std::vector<std::string>& errors) {
    std::error_code error;
    fs::recursive_directory_iterator it(root, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        if (IsHidden(path)) {
            // Skipping the entry alone would still let the walk go down into a hidden folder, so
            // the descent is called off too.
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_directory(error)) {
            continue;
        }
        // For the root "out/ui" and the file "out/ui/icons/a.png" this gives "icons/a.png". The
        // generic form uses '/' on every platform, so the keys do not depend on where the build
        // runs.
        const std::string relative = path.lexically_relative(root).generic_string();
        if (!it->is_regular_file(error)) {
            errors.push_back(path.string() + ": not a regular file");
        } else if (!engine::IsSafeAssetPath(relative)) {
            errors.push_back(path.string() + ": the name cannot be used in a bundle or data folder");
        } else {
            // Assigns instead of using emplace, which would keep the file of the earlier root.
            files[relative] = path;
        }
    }
    // A failed step also turns the iterator into the end iterator, so the loop stops just as after
    // a full walk; only this test tells the two apart.
    if (error) {
        errors.push_back(root.string() + ": cannot be read: " + error.message());
    }
}

// Each folder directly under `root` is one bundle.
void ScanBundles(const fs::path& root, ContentSources& sources, std::vector<std::string>& errors) {
    std::error_code error;
    for (fs::directory_iterator it(root, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        const fs::path& path = it->path();
        if (IsHidden(path)) {
            continue;
        }
        const std::string name = path.filename().string();
        if (!it->is_directory(error)) {
            errors.push_back(path.string() + ": only bundle folders belong here, not files");
        } else if (!engine::IsSafeBundleName(name)) {
            errors.push_back(path.string() + ": not a valid bundle name");
        } else {
            // The [] makes the table even if the folder holds no files, so an empty folder still
            // counts as a bundle. A folder of the same name under a later root adds to the same
            // table.
            ScanTree(path, sources.bundles[name], errors);
        }
    }
    if (error) {
        errors.push_back(root.string() + ": cannot be read: " + error.message());
    }
}

} // namespace

ContentSources ScanContent(const fs::path& contentRoot, const std::vector<fs::path>& extraBundleRoots,
                           const std::vector<fs::path>& extraResourceRoots,
                           std::vector<std::string>& errors) {
    ContentSources sources;
    if (!fs::is_directory(contentRoot)) {
        errors.push_back(contentRoot.string() + ": the content folder does not exist");
        return sources;
    }
    const auto scanIfPresent = [&](const fs::path& folder, FileTable& files) {
        if (fs::is_directory(folder)) {
            ScanTree(folder, files, errors);
        }
    };
    scanIfPresent(contentRoot / "scenes", sources.scenes);
    scanIfPresent(contentRoot / "resources", sources.resources);
    for (const fs::path& root : extraResourceRoots) {
        scanIfPresent(root, sources.resources);
    }
    // content/bundles has to be first, so that the extra roots are laid over it and not under it.
    std::vector<fs::path> bundleRoots{contentRoot / "bundles"};
    bundleRoots.insert(bundleRoots.end(), extraBundleRoots.begin(), extraBundleRoots.end());
    for (const fs::path& root : bundleRoots) {
        if (fs::is_directory(root)) {
            ScanBundles(root, sources, errors);
        }
    }
    const fs::path manifest = contentRoot / "manifest.json";
    if (fs::exists(manifest)) {
        sources.manifest = manifest;
    }
    return sources;
}

} // namespace tools
