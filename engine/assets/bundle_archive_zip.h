#pragma once
// Reads the zip container under a bundle, over zlib. Only what bundles use is read: stored and
// deflated entries of a single-disk archive, without encryption or ZIP64. Anything else, and any
// archive whose records disagree, overlap or reach outside the file, is refused with a reason.
// Entries are read through a small buffer, checked against their size and CRC-32.

#include "engine/core/result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace engine::zip {

// An archive's bytes: an open file read at offsets, which moves no shared position, so several
// threads may read at once; or a copy of bytes in memory.
class ZipSource {
public:
    // Fails when the path names no regular file that can be read.
    static Result<ZipSource> OpenFile(const std::filesystem::path& path);
    static ZipSource FromBytes(std::span<const std::uint8_t> bytes);

    ~ZipSource();
    ZipSource(ZipSource&& other) noexcept;
    ZipSource& operator=(ZipSource&& other) noexcept;
    ZipSource(const ZipSource&) = delete;
    ZipSource& operator=(const ZipSource&) = delete;

    std::uint64_t Size() const { return size_; }
    // False when the bytes at `offset` cannot all be read.
    bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const;
    // Empty while the file has the size and time it had when opened; otherwise why it changed.
    std::string Changed() const;

private:
    ZipSource() = default;

    int fd_ = -1;
    std::vector<std::uint8_t> memory_;
    std::uint64_t size_ = 0;
    std::int64_t modifiedNanoseconds_ = 0;
};

// One entry, as the central directory and its local header agree on it.
struct ZipEntry {
    std::string name;
    bool deflated = false;
    std::uint32_t crc = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;
    // Where the entry's bytes start, past its local header.
    std::uint64_t dataOffset = 0;
};

// The entries in central-directory order.
Result<std::vector<ZipEntry>> ReadZipDirectory(const ZipSource& source);

// Reads an entry chunk by chunk into `sink`, never more than its size, and checks that it ends at
// its size with its CRC-32.
using ZipChunkSink = std::function<void(std::span<const std::uint8_t>)>;
Result<void> ReadZipEntry(const ZipSource& source, const ZipEntry& entry, const ZipChunkSink& sink);

} // namespace engine::zip
