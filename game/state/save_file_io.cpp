/*
 * Loads and saves the data file with POSIX calls. Saving runs WriteDurably, the rename and
 * SyncFolder in that order, so the old file is replaced only by a complete one. Loading tells
 * missing, blank, unreadable and valid files apart: the first two lead to Defaults, an unreadable
 * one to Recover, which saves defaults only after moving the old file away. Failure reasons travel
 * up as text and are logged by SaveGameData or Recover.
 */
#include "game/state/save_file.h"

#include "engine/core/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace Game {

namespace {

namespace fs = std::filesystem;

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    // Closes now, so that a failing close can be reported.
    bool Close() {
        const int fd = fd_;
        // Cleared before closing, so the destructor cannot close the same number again, even when
        // this close fails; by then it may belong to another file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Reads errno, so it must run before any other call that could change it.
std::string ErrorText() {
    return std::strerror(errno);
}

// write may take only part of the text, so the loop drops what was taken and goes on. An
// interrupted call is repeated; a result of 0 counts as failure, or the loop could spin forever.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Writes the temporary file completely and durably; on failure, the reason.
std::optional<std::string> WriteDurably(const fs::path& temp, std::string_view text) {
    FileDescriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0) {
        return ErrorText();
    }
    // The bytes must be complete before the flush, and the close is explicit because the
    // destructor would ignore its error.
    if (!WriteAll(file.Get(), text) || ::fsync(file.Get()) != 0 || !file.Close()) {
        return ErrorText();
    }
    return std::nullopt;
}

// Makes the rename itself durable; the data is already replaced, so a failure here is not fatal.
void SyncFolder(const fs::path& folder) {
    FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0) {
        ::fsync(dir.Get());
    }
}

// The whole content of a file, or the reason it could not be read.
struct ReadResult {
    std::string text;
    std::optional<std::string> error;
};

// A failure midway leaves the part read so far in text, so callers must check error first.
ReadResult ReadAll(const fs::path& path) {
    ReadResult result;
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        result.error = ErrorText();
        return result;
    }
    char buffer[4096];
    while (true) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result.error = ErrorText();
            return result;
        }
        if (got == 0) {
            return result;
        }
        result.text.append(buffer, static_cast<std::size_t>(got));
    }
}

bool IsBlank(std::string_view text) {
    for (const char c : text) {
        // isspace is undefined for negative values other than EOF, hence the cast.
        if (!std::isspace(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Links are not followed, so a dangling link exists. A status that cannot be read also counts as
// existing, which keeps LoadGameData from treating the file as missing and saving defaults over
// it.
bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

// The first of "gd.json.bad", "gd.json.bad.1", ... that is free, so no earlier kept copy is replaced.
std::optional<fs::path> FreeBadPath(const fs::path& path) {
    constexpr int kMostCopies = 1000;
    // Tries ".bad", then ".bad.1" and so on up to ".bad.999".
    for (int n = 0; n < kMostCopies; ++n) {
        fs::path candidate = path;
        candidate += n == 0 ? ".bad" : ".bad." + std::to_string(n);
        if (!Exists(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

// The result of the save is ignored: the defaults are returned even when they could not be
// written, and SaveGameData has logged why.
LoadedGameData Defaults(const fs::path& path, GameDataOrigin origin) {
    LoadedGameData loaded{.data = GameData{}, .origin = origin};
    SaveGameData(path, loaded.data);
    return loaded;
}

// Moves an unreadable file aside and starts from saved defaults.
LoadedGameData Recover(const fs::path& path, const std::string& reason) {
    const std::optional<fs::path> kept = FreeBadPath(path);
    std::error_code error;
    if (kept) {
        fs::rename(path, *kept, error);
    }
    if (!kept || error) {
        // Saving now would overwrite the only copy of the unreadable file.
        engine::Log::Error("Could not read " + path.string() + " (" + reason + ") nor keep it aside (" +
                           (kept ? error.message() : std::string("no free name")) +
                           "); using defaults unsaved");
        return {.data = GameData{}, .origin = GameDataOrigin::Recovered};
    }
    engine::Log::Error("Could not read " + path.string() + " (" + reason + "); kept it as " + kept->string() +
                       " and started from defaults");
    return Defaults(path, GameDataOrigin::Recovered);
}

} // namespace

bool SaveGameData(const fs::path& path, const GameData& data) {
    // The temporary file stays in the same folder because rename does not work across file
    // systems.
    fs::path temp = path;
    temp += ".tmp";
    std::optional<std::string> failure = WriteDurably(temp, SerializeGameData(data));
    if (!failure && ::rename(temp.c_str(), path.c_str()) != 0) {
        failure = ErrorText();
    }
    if (failure) {
        ::unlink(temp.c_str());
        engine::Log::Error("Could not save " + path.string() + ": " + *failure);
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

LoadedGameData LoadGameData(const fs::path& path) {
    if (!Exists(path)) {
        return Defaults(path, GameDataOrigin::Defaults);
    }
    const ReadResult read = ReadAll(path);
    if (read.error) {
        return Recover(path, *read.error);
    }
    // Tested before parsing, since blank text is not valid JSON and would otherwise be kept aside
    // as unreadable.
    if (IsBlank(read.text)) {
        return Defaults(path, GameDataOrigin::Defaults);
    }
    std::optional<GameData> data = ParseGameData(read.text);
    if (!data) {
        return Recover(path, "not valid game data");
    }
    return {.data = *data, .origin = GameDataOrigin::File};
}

} // namespace Game
