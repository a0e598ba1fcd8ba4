#include "engine/assets/asset_loading.h"

#include "engine/assets/file_request.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/main_loop_wake.h"

#include <algorithm>

namespace engine {
namespace {

void WarnNoBundle(const std::string& error) {
    Log::Warning("asset bundle not loaded: " + error);
}

} // namespace

std::shared_ptr<AssetBundle> LoadAssetBundleFromFile(const std::filesystem::path& path) {
    Result<BundleArchive> opened = BundleArchive::OpenFile(path);
    if (!opened) {
        WarnNoBundle(opened.Error());
        return nullptr;
    }
    return std::make_shared<AssetBundle>(*std::move(opened));
}

// Written by the worker until `done` is set (release); read by the main thread only after it has
// seen `done` (acquire).
struct AssetBundleLoadOperation::State {
    std::atomic<bool> done{false};
    std::atomic<float> progress{0.0f};
    std::atomic<bool> cancel{false};
    Result<BundleArchive> result = Fail("not opened yet");
};

AssetBundleLoadOperation::AssetBundleLoadOperation(std::filesystem::path path)
    : path_(std::move(path)), state_(std::make_shared<State>()) {
}

AssetBundleLoadOperation::~AssetBundleLoadOperation() {
    // No thread exists after a synchronous load. Otherwise it must be joined, since destroying a
    // joinable std::thread ends the program; cancel is set first so that the read can stop early.
    if (worker_.joinable()) {
        state_->cancel.store(true, std::memory_order_relaxed);
        worker_.join();
    }
}

std::shared_ptr<AssetBundleLoadOperation> LoadAssetBundleFromFileAsync(std::filesystem::path path) {
    std::shared_ptr<AssetBundleLoadOperation> operation(new AssetBundleLoadOperation(std::move(path)));
    // Opening checks the file through a small buffer and keeps it open; it is never read whole.
    auto load = [state = operation->state_, path = operation->path_] {
        state->result = BundleArchive::OpenFile(path);
        state->progress.store(1.0f, std::memory_order_relaxed);
        state->done.store(true, std::memory_order_release);
        WakeMainLoop();
    };
    if (Application::synchronousLoads()) {
        load();
    } else {
        operation->worker_ = std::thread(std::move(load));
    }
    return operation;
}

bool AssetBundleLoadOperation::IsDone() const {
    return state_->done.load(std::memory_order_acquire);
}

float AssetBundleLoadOperation::progress() const {
    // A file read to the end may still be waiting to be opened, so the value stays at 0.999 until
    // done.
    return IsDone() ? 1.0f : std::min(state_->progress.load(std::memory_order_relaxed), 0.999f);
}

std::shared_ptr<AssetBundle> AssetBundleLoadOperation::assetBundle() {
    if (!IsDone()) {
        return nullptr;
    }
    if (!bundleTaken_) {
        bundleTaken_ = true;
        if (state_->result) {
            bundle_ = std::make_shared<AssetBundle>(*std::move(state_->result));
            state_->result = Fail("handed over");
        } else {
            WarnNoBundle(state_->result.Error());
        }
    }
    return bundle_;
}

} // namespace engine
