#pragma once
// Loading asset bundles from files, at once or in the background. An asynchronous load reads and
// checks the file on a worker thread; the main thread polls IsDone() (or co_awaits the operation in
// a routine) and then takes the bundle, which is made on the main thread. A file that is missing,
// cut short or damaged gives no bundle and one warning that says why.

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_archive.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// Null, after the warning, when the file gives no bundle.
std::shared_ptr<AssetBundle> LoadAssetBundleFromFile(const std::filesystem::path& path);

class AssetBundleLoadOperation {
public:
    ~AssetBundleLoadOperation();
    AssetBundleLoadOperation(const AssetBundleLoadOperation&) = delete;
    AssetBundleLoadOperation& operator=(const AssetBundleLoadOperation&) = delete;

    const std::filesystem::path& path() const { return path_; }
    bool IsDone() const;
    // 0..1; 1 exactly when done.
    float progress() const;
    // Once done: the bundle, or null after the warning. Made on the first call; later calls give the
    // same one. Null before the operation is done.
    std::shared_ptr<AssetBundle> assetBundle();

private:
    friend std::shared_ptr<AssetBundleLoadOperation> LoadAssetBundleFromFileAsync(std::filesystem::path path);
    struct State;
    explicit AssetBundleLoadOperation(std::filesystem::path path);

    std::filesystem::path path_;
    std::shared_ptr<State> state_;
    std::thread worker_;
    bool bundleTaken_ = false;
    std::shared_ptr<AssetBundle> bundle_;
};

// Starts reading at once.
std::shared_ptr<AssetBundleLoadOperation> LoadAssetBundleFromFileAsync(std::filesystem::path path);

} // namespace engine
