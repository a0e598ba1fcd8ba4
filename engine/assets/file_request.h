#pragma once
// A request for a file by path or file:// URL: the local stand-in for a web request. Send() reads
// the file on a worker thread; the main thread polls IsDone() (or co_awaits the request in a
// routine) and then takes the bytes, or the asset bundle for a bundle request. Nothing of the
// engine is touched off the main thread: the worker only reads and checks bytes.
//
//     auto request = engine::FileRequest::GetAssetBundle("file:///games/data/audio");
//     request->Send();
//     co_await request;
//     std::shared_ptr<engine::AssetBundle> bundle = request->assetBundle();

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_archive.h"
#include "engine/core/result.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

// The local file a URL names: "file://" followed by an absolute path (percent escapes decoded,
// host empty or "localhost"), or a plain path. Fails for any other scheme or a malformed URL.
Result<std::filesystem::path> LocalPathOfUrl(std::string_view url);

// Reads a whole file of at most `maxBytes` bytes, adding each chunk's share to `progress` (0..1).
// Stops early, failing, when `cancel` is set. Safe from any thread.
Result<std::vector<std::uint8_t>> ReadLocalFile(const std::filesystem::path& path, std::uint64_t maxBytes,
                                                std::atomic<float>& progress,
                                                const std::atomic<bool>& cancel);

class FileRequest {
public:
    // The file's bytes.
    static std::shared_ptr<FileRequest> Get(std::string url);
    // The file's bytes opened as an asset bundle; see assetBundle().
    static std::shared_ptr<FileRequest> GetAssetBundle(std::string url);
    ~FileRequest();
    FileRequest(const FileRequest&) = delete;
    FileRequest& operator=(const FileRequest&) = delete;

    // Starts the request; later calls do nothing.
    void Send();

    const std::string& url() const { return url_; }
    // True once the request has finished, whether it succeeded or failed.
    bool IsDone() const;
    // The share of the file read so far, 0..1; 1 once the request has finished, also on failure
    // (error() then says why).
    float downloadProgress() const;
    // Empty until done and on success.
    std::string error() const;
    // The bytes read; empty until done, on failure and for a bundle request once its bundle exists.
    std::span<const std::uint8_t> bytes() const;
    // Bundle requests, once done: the bundle, or null after a warning that says why. The bundle is
    // made on the first call (on the main thread); later calls give the same one.
    std::shared_ptr<AssetBundle> assetBundle();

private:
    enum class Kind { Bytes, AssetBundle };
    struct State;
    FileRequest(std::string url, Kind kind);
    static void Run(const std::shared_ptr<State>& state, std::string url, Kind kind);
    // The worker's reading: the bytes or the bundle into `state`.
    static Result<void> Fetch(State& state, const std::string& url, Kind kind);

    std::string url_;
    Kind kind_;
    std::shared_ptr<State> state_;
    std::thread worker_;
    bool bundleTaken_ = false;
    std::shared_ptr<AssetBundle> bundle_;
};

} // namespace engine
