#include "engine/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {

FileText ReadFileText(const std::filesystem::path& path, std::size_t maxBytes) {
    FileText result;
    // Non-blocking, so that opening a FIFO with no writer returns at once instead of waiting.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // A path through something that is not a folder names no file either.
        result.status =
            errno == ENOENT || errno == ENOTDIR ? FileText::Status::Missing : FileText::Status::Unreadable;
        result.error = std::strerror(errno);
        return result;
    }
    result.status = FileText::Status::Unreadable;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.error = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        result.error = S_ISDIR(info.st_mode) ? "Is a directory" : "not a regular file";
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result.error = "larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        result.status = FileText::Status::Read;
    }
    // The size is read again while reading: the file may grow after fstat.
    char buffer[4096];
    while (result.status == FileText::Status::Read) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result.status = FileText::Status::Unreadable;
            result.error = std::strerror(errno);
        } else if (got == 0) {
            break;
        } else if (result.text.size() + static_cast<std::size_t>(got) > maxBytes) {
            result.status = FileText::Status::Unreadable;
            result.error = "larger than " + std::to_string(maxBytes) + " bytes";
        } else {
            result.text.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    if (result.status != FileText::Status::Read) {
        result.text.clear();
    }
    return result;
}

} // namespace engine
