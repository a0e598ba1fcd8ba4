#include "game/state/save_file_io.h"

#include "engine/backend/host.h"
#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/core/result.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <vector>

namespace Game {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kTempSuffixLength = 6;
constexpr std::string_view kTempLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kMostBadCopies = 1000;

std::string ErrorText(int error = errno) {
    return std::strerror(error);
}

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

fs::path FolderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// A data folder this process has looked at: locked by it (owned) or by another copy of the game.
struct FolderClaim {
    dev_t device;
    ino_t inode;
    int fd;
    bool owned;
};

struct DataFolders {
    std::mutex mutex;
    std::vector<FolderClaim> claims;
    // Unusable files that could not be kept aside: writing over them would lose them.
    std::set<std::string> untouchable;
};

DataFolders& Folders() {
    static DataFolders folders;
    return folders;
}

// "<data file>.tmp-XXXXXX", as CreateTempFile names them; nothing else that looks alike.
bool IsTempName(std::string_view name) {
    return std::any_of(kDataFileNames.begin(), kDataFileNames.end(), [name](std::string_view file) {
        return name.size() == file.size() + kTempMark.size() + kTempSuffixLength && name.starts_with(file) &&
               name.substr(file.size(), kTempMark.size()) == kTempMark &&
               name.substr(file.size() + kTempMark.size()).find_first_not_of(kTempLetters) ==
                   std::string_view::npos;
    });
}

// Temporary files of a run that was killed between writing and renaming them.
void RemoveLeftoverTempFiles(const fs::path& folder) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (IsTempName(name) && !entry.is_directory(error)) {
            ::unlink(entry.path().c_str()); // a link goes, never what it points to
        }
    }
}

enum class Claim { Owned, OtherCopy, Failed };

// Claims `folder` for this process; `error` says why on Failed.
Claim ClaimFolder(const fs::path& folder, int& error) {
    DataFolders& folders = Folders();
    std::lock_guard lock(folders.mutex);
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        error = errno;
        return Claim::Failed;
    }
    // Folders removed since (tests make many) free their locks.
    std::erase_if(folders.claims, [](const FolderClaim& claim) {
        struct stat held {};
        if (::fstat(claim.fd, &held) == 0 && held.st_nlink > 0) {
            return false;
        }
        ::close(claim.fd);
        return true;
    });
    for (const FolderClaim& claim : folders.claims) {
        if (claim.device == info.st_dev && claim.inode == info.st_ino) {
            return claim.owned ? Claim::Owned : Claim::OtherCopy;
        }
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return Claim::Failed;
    }
    const bool owned = engine::host::ClaimDataFolder(fd);
    folders.claims.push_back({.device = info.st_dev, .inode = info.st_ino, .fd = fd, .owned = owned});
    if (owned) {
        RemoveLeftoverTempFiles(folder);
    } else {
        engine::Log::Warning("Another copy of the game is using the data folder " + folder.string() +
                             "; this one plays without saving");
    }
    return owned ? Claim::Owned : Claim::OtherCopy;
}

std::string TempSuffix() {
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kTempLetters.size() - 1);
    std::string suffix;
    for (std::size_t i = 0; i < kTempSuffixLength; ++i) {
        suffix += kTempLetters[pick(random)];
    }
    return suffix;
}

// A new, empty temporary file beside `path`, never one that existed before in any form.
int CreateTempFile(const fs::path& path, fs::path& temp) {
    constexpr int kTries = 100;
    for (int i = 0; i < kTries; ++i) {
        temp = path;
        temp += std::string(kTempMark) + TempSuffix();
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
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

// Writes a new temporary file completely and durably and renames it over `path`; on failure the
// temporary file is removed.
engine::Result<void> Replace(const fs::path& path, std::string_view text) {
    fs::path temp;
    FileDescriptor file(CreateTempFile(path, temp));
    if (file.Get() < 0) {
        return engine::Fail(ErrorText());
    }
    if (!WriteAll(file.Get(), text) || ::fsync(file.Get()) != 0 || !file.Close() ||
        ::rename(temp.c_str(), path.c_str()) != 0) {
        std::string reason = ErrorText();
        ::unlink(temp.c_str());
        return engine::Fail(std::move(reason));
    }
    return {};
}

// Makes the rename itself durable; the data is already replaced, so a failure here is not fatal.
void SyncFolder(const fs::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0) {
        ::fsync(dir.Get());
    }
}

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

std::string Key(const fs::path& path) {
    std::error_code error;
    return fs::absolute(path, error).lexically_normal().string();
}

bool Untouchable(const fs::path& path) {
    DataFolders& folders = Folders();
    std::lock_guard lock(folders.mutex);
    return folders.untouchable.contains(Key(path));
}

void MakeUntouchable(const fs::path& path) {
    DataFolders& folders = Folders();
    std::lock_guard lock(folders.mutex);
    folders.untouchable.insert(Key(path));
}

// Renames an unusable file to the first free ".bad" name; never over another file, even one made
// between two tries.
DataFileOrigin KeepAside(const fs::path& path, const std::string& problem) {
    const std::string what = "Could not read " + path.string() + " (" + problem + ")";
    int error = 0;
    if (ClaimFolder(FolderOf(path), error) == Claim::OtherCopy) {
        engine::Log::Error(what + "; another copy of the game is using its folder, so it is left as it is");
        return DataFileOrigin::Unsaved;
    }
    std::string failure = "no free name";
    for (int n = 0; n < kMostBadCopies; ++n) {
        fs::path kept = path;
        kept += n == 0 ? ".bad" : ".bad." + std::to_string(n);
        const int renamed = engine::host::RenameWithoutReplacing(path.c_str(), kept.c_str());
        if (renamed == 0) {
            engine::host::StoreDataFolder();
            engine::Log::Error(what + "; kept it as " + kept.string() + " and started from defaults");
            return DataFileOrigin::Recovered;
        }
        if (renamed != EEXIST) {
            failure = ErrorText(renamed);
            break;
        }
    }
    MakeUntouchable(path);
    engine::Log::Error(what + " nor keep it aside (" + failure +
                       "); it stays as it is, unsaved, and the game starts from defaults");
    return DataFileOrigin::Unsaved;
}

} // namespace

bool OwnsDataFolder(const fs::path& folder) {
    int error = 0;
    return ClaimFolder(folder, error) == Claim::Owned;
}

bool WriteDataFile(const fs::path& path, std::string_view text) {
    int error = 0;
    const Claim claim = ClaimFolder(FolderOf(path), error);
    if (claim == Claim::Failed) {
        engine::Log::Error("Could not save " + path.string() + ": " + ErrorText(error));
        return false;
    }
    if (claim == Claim::OtherCopy) {
        engine::Log::Warning("Not saved " + path.string() + ": another copy of the game is using its folder");
        return false;
    }
    if (Untouchable(path)) {
        engine::Log::Error("Not saved " + path.string() +
                           ": it holds data that could not be read nor kept aside");
        return false;
    }
    if (const engine::Result<void> replaced = Replace(path, text); !replaced) {
        engine::Log::Error("Could not save " + path.string() + ": " + replaced.Error());
        return false;
    }
    SyncFolder(FolderOf(path));
    engine::host::StoreDataFolder();
    return true;
}

DataFileOrigin LoadDataFile(const fs::path& path,
                            const std::function<bool(std::string_view text)>& understood,
                            std::size_t maxBytes) {
    // Claimed before reading, so that a killed run's temporary files go at start-up and not only at
    // the next save. A folder that cannot be claimed at all is left to the save, which says why.
    int error = 0;
    const Claim claim = ClaimFolder(FolderOf(path), error);
    const engine::FileText read = engine::ReadFileText(path, maxBytes);
    if (read.status == engine::FileText::Status::Missing) {
        return claim == Claim::OtherCopy ? DataFileOrigin::Unsaved : DataFileOrigin::Missing;
    }
    if (read.status == engine::FileText::Status::Unreadable) {
        return KeepAside(path, read.error);
    }
    if (IsBlank(read.text)) {
        return KeepAside(path, "empty");
    }
    if (!understood(read.text)) {
        return KeepAside(path, "not valid data");
    }
    return DataFileOrigin::File;
}

} // namespace Game
