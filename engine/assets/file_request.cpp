#include "engine/assets/file_request.h"

#include "engine/core/application.h"
#include "engine/core/ascii_case.h"
#include "engine/core/log.h"
#include "engine/core/main_loop_wake.h"

#include <algorithm>
#include <fstream>

namespace engine {
namespace {

constexpr std::string_view kFileScheme = "file://";
// Far above any file the game asks for; keeps a wrong URL from filling the memory.
constexpr std::uint64_t kMaxRequestBytes = 512ull << 20;
// Cancel is checked and progress updated once per chunk: a 1 MiB file is read in four steps and
// reports 0.25, 0.5, 0.75 and 1.
constexpr std::size_t kChunkBytes = 256 * 1024;

std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        const int high = i + 2 < text.size() ? AsciiHexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? AsciiHexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0 || (high == 0 && low == 0)) {
            return std::nullopt;
        }
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

} // namespace

Result<std::filesystem::path> LocalPathOfUrl(std::string_view url) {
    if (url.empty()) {
        return Fail("the URL is empty");
    }
    if (!url.starts_with(kFileScheme)) {
        if (url.find("://") != std::string_view::npos) {
            return Fail("only file:// URLs and paths can be read");
        }
        return std::filesystem::path(url);
    }
    std::string_view rest = url.substr(kFileScheme.size());
    if (rest.starts_with("localhost/")) {
        rest.remove_prefix(std::string_view("localhost").size());
    }
    if (!rest.starts_with('/')) {
        return Fail("a file:// URL needs an absolute path on this machine");
    }
    auto decoded = PercentDecoded(rest);
    if (!decoded) {
        return Fail("the URL has a malformed percent escape");
    }
    return std::filesystem::path(*decoded);
}

Result<std::vector<std::uint8_t>> ReadLocalFile(const std::filesystem::path& path, std::uint64_t maxBytes,
                                                std::atomic<float>& progress,
                                                const std::atomic<bool>& cancel) {
    std::error_code code;
    if (std::filesystem::is_directory(path, code)) {
        return Fail("is a folder, not a file");
    }
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    if (code) {
        return Fail("cannot be read: " + code.message());
    }
    if (size > maxBytes) {
        return Fail("is larger than " + std::to_string(maxBytes) + " bytes");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Fail("cannot be opened");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (cancel.load(std::memory_order_relaxed)) {
            return Fail("cancelled");
        }
        const std::size_t chunk = std::min(kChunkBytes, bytes.size() - done);
        file.read(reinterpret_cast<char*>(bytes.data() + done), static_cast<std::streamsize>(chunk));
        if (file.gcount() != static_cast<std::streamsize>(chunk)) {
            return Fail("ended before its " + std::to_string(size) + " bytes were read");
        }
        done += chunk;
        progress.store(static_cast<float>(done) / static_cast<float>(bytes.size()),
                       std::memory_order_relaxed);
    }
    progress.store(1.0f, std::memory_order_relaxed);
    return bytes;
}

// Written by the worker until `done` is set (release); read by the main thread only after it has
// seen `done` (acquire).
struct FileRequest::State {
    std::atomic<bool> done{false};
    std::atomic<float> progress{0.0f};
    std::atomic<bool> cancel{false};
    std::string error;
    std::vector<std::uint8_t> bytes;
    std::optional<BundleArchive> archive;
};

std::shared_ptr<FileRequest> FileRequest::Get(std::string url) {
    return std::shared_ptr<FileRequest>(new FileRequest(std::move(url), Kind::Bytes));
}

std::shared_ptr<FileRequest> FileRequest::GetAssetBundle(std::string url) {
    return std::shared_ptr<FileRequest>(new FileRequest(std::move(url), Kind::AssetBundle));
}

FileRequest::FileRequest(std::string url, Kind kind) : url_(std::move(url)), kind_(kind) {
}

FileRequest::~FileRequest() {
    // Destroying a joinable std::thread ends the program, so the worker is joined here. Cancel
    // stops the read at its next chunk; opening an archive does not look at the flag, so the join
    // waits for that to finish.
    if (worker_.joinable()) {
        state_->cancel.store(true, std::memory_order_relaxed);
        worker_.join();
    }
}

void FileRequest::Send() {
    // A set state_ marks the request as sent; replacing it would cut the getters off from the
    // State the worker writes to.
    if (state_) {
        return;
    }
    state_ = std::make_shared<State>();
    if (Application::synchronousLoads()) {
        Run(state_, url_, kind_);
        return;
    }
    // The worker gets its own copies of the state pointer, the URL and the kind, and never touches
    // the request object.
    worker_ = std::thread(&FileRequest::Run, state_, url_, kind_);
}

Result<void> FileRequest::Fetch(State& state, const std::string& url, Kind kind) {
    const Result<std::filesystem::path> path = LocalPathOfUrl(url);
    if (!path) {
        return Fail(path.Error());
    }
    Result<std::vector<std::uint8_t>> bytes =
        ReadLocalFile(*path, kind == Kind::AssetBundle ? kMaxBundleFileBytes : kMaxRequestBytes,
                      state.progress, state.cancel);
    if (!bytes) {
        return Fail("\"" + path->string() + "\" " + bytes.Error());
    }
    if (kind != Kind::AssetBundle) {
        state.bytes = *std::move(bytes);
        return {};
    }
    Result<BundleArchive> opened = BundleArchive::OpenBytes(*bytes, url);
    if (!opened) {
        return Fail(opened.Error());
    }
    state.archive = *std::move(opened);
    return {};
}

void FileRequest::Run(const std::shared_ptr<State>& state, std::string url, Kind kind) {
    state->error = Fetch(*state, url, kind).Error();
    state->done.store(true, std::memory_order_release);
    WakeMainLoop();
}

bool FileRequest::IsDone() const {
    return state_ && state_->done.load(std::memory_order_acquire);
}

// ReadLocalFile stores 1 before the archive is opened, so a bundle request can stay at 0.999 while
// its bytes are being checked.
float FileRequest::downloadProgress() const {
    if (!state_) {
        return 0.0f;
    }
    if (IsDone()) {
        return 1.0f;
    }
    // Below 1 until the request has finished, so that "progress 1" and "done" agree.
    return std::min(state_->progress.load(std::memory_order_relaxed), 0.999f);
}

std::string FileRequest::error() const {
    return IsDone() ? state_->error : std::string();
}

// The span points into the State, so it must not be used after the request is gone.
std::span<const std::uint8_t> FileRequest::bytes() const {
    return IsDone() ? std::span<const std::uint8_t>(state_->bytes) : std::span<const std::uint8_t>();
}

std::shared_ptr<AssetBundle> FileRequest::assetBundle() {
    if (!IsDone() || kind_ != Kind::AssetBundle) {
        return nullptr;
    }
    if (!bundleTaken_) {
        // Set before the outcome is looked at, so a failed request warns once and later calls
        // quietly return null.
        bundleTaken_ = true;
        if (state_->archive) {
            bundle_ = std::make_shared<AssetBundle>(std::move(*state_->archive));
            state_->archive.reset();
        } else {
            Log::Warning("asset bundle request \"" + url_ + "\" failed: " + state_->error);
        }
    }
    return bundle_;
}

} // namespace engine
