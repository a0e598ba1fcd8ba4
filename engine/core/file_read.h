#pragma once
// Reads a file that comes from outside (a save file, a scene, a script) without trusting it: only a
// regular file is read, since a FIFO or a device would block or never end, and only up to a limit,
// so that a huge file costs no more memory than the limit.

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct FileText {
    enum class Status { Read, Missing, Unreadable };
    Status status = Status::Missing;
    std::string text;
    // Why the file could not be read, for Unreadable.
    std::string error;
};

FileText ReadFileText(const std::filesystem::path& path, std::size_t maxBytes);

} // namespace engine
