#include "engine/assets/bundle_archive_zip.h"

#include "engine/assets/bundle_archive_zip_format.h"
#include "engine/core/byte_source.h"
#include "engine/core/quoted.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace engine::zip {
namespace {

// Entries are read through buffers of this size.
constexpr std::size_t kReadChunk = 64 * 1024;
// No bundle needs a directory this large; a hostile one could ask for any size.
constexpr std::uint64_t kMaxDirectoryBytes = 16ull << 20;

std::int64_t ModifiedNanoseconds(const struct stat& info) {
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

struct EndRecordFields {
    std::uint64_t offset = 0; // of the record itself
    std::uint64_t directoryOffset = 0;
    std::uint64_t directorySize = 0;
    std::uint16_t entries = 0;
};

// The end record is the last 22 bytes of the archive but for a comment of up to 64 KiB, so it is
// searched for backwards; a candidate counts only if its comment reaches exactly to the end.
Result<EndRecordFields> FindEndRecord(const ZipSource& source) {
    const std::uint64_t size = source.Size();
    if (size < EndRecord::kSize) {
        return Fail("it is too short for a zip archive");
    }
    const std::uint64_t tailSize =
        std::min<std::uint64_t>(size, EndRecord::kSize + EndRecord::kMaxCommentLength + kZip64LocatorSize);
    std::vector<std::uint8_t> tail(static_cast<std::size_t>(tailSize));
    if (!source.ReadAt(size - tailSize, tail)) {
        return Fail("its end cannot be read");
    }
    for (std::size_t at = tail.size() - EndRecord::kSize + 1; at-- > 0;) {
        if (Read32(tail, at) != kEndRecordSignature ||
            Read16(tail, at + EndRecord::kCommentLength) != tail.size() - at - EndRecord::kSize) {
            continue;
        }
        const std::span<const std::uint8_t> record(tail.data() + at, EndRecord::kSize);
        const bool zip64 =
            (at >= kZip64LocatorSize && Read32(tail, at - kZip64LocatorSize) == kZip64LocatorSignature) ||
            Read16(record, EndRecord::kEntries) == kZip64Marker16 ||
            Read32(record, EndRecord::kDirectorySize) == kZip64Marker32 ||
            Read32(record, EndRecord::kDirectoryOffset) == kZip64Marker32;
        if (zip64) {
            return Fail("it is a ZIP64 archive, which bundles never need");
        }
        if (Read16(record, EndRecord::kDisk) != 0 || Read16(record, EndRecord::kDirectoryDisk) != 0 ||
            Read16(record, EndRecord::kEntriesOnDisk) != Read16(record, EndRecord::kEntries)) {
            return Fail("it spans several disks");
        }
        return EndRecordFields{.offset = size - tailSize + at,
                               .directoryOffset = Read32(record, EndRecord::kDirectoryOffset),
                               .directorySize = Read32(record, EndRecord::kDirectorySize),
                               .entries = Read16(record, EndRecord::kEntries)};
    }
    return Fail("it has no zip end record");
}

// What the central directory says of an entry, before its local header is compared with it.
struct CentralFields {
    ZipEntry entry;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint64_t localOffset = 0;
};

Result<CentralFields> ReadCentralHeader(std::span<const std::uint8_t> directory, std::size_t& at,
                                        std::size_t index) {
    const std::string where = "central directory entry " + std::to_string(index);
    if (directory.size() - at < CentralHeader::kSize || Read32(directory, at) != kCentralHeaderSignature) {
        return Fail(where + " is damaged");
    }
    const auto header = directory.subspan(at, CentralHeader::kSize);
    const std::size_t nameLength = Read16(header, CentralHeader::kNameLength);
    const std::size_t recordSize = CentralHeader::kSize + nameLength +
                                   Read16(header, CentralHeader::kExtraLength) +
                                   Read16(header, CentralHeader::kCommentLength);
    if (directory.size() - at < recordSize) {
        return Fail(where + " reaches past the directory's end");
    }
    const auto name = directory.subspan(at + CentralHeader::kSize, nameLength);
    CentralFields fields{.entry = {.name = std::string(name.begin(), name.end()),
                                   .deflated = false,
                                   .crc = Read32(header, CentralHeader::kCrc),
                                   .compressedSize = Read32(header, CentralHeader::kCompressedSize),
                                   .size = Read32(header, CentralHeader::kUncompressedSize),
                                   .dataOffset = 0},
                         .flags = Read16(header, CentralHeader::kFlags),
                         .method = Read16(header, CentralHeader::kMethod),
                         .localOffset = Read32(header, CentralHeader::kLocalHeaderOffset)};
    at += recordSize;
    const std::string& entryName = fields.entry.name;
    if (entryName.find('\0') != std::string::npos) {
        return Fail(where + " has a NUL byte in its name");
    }
    if ((fields.flags & (kFlagEncrypted | kFlagStrongEncryption | kFlagDirectoryEncrypted)) != 0) {
        return Fail(Quoted(entryName) + " is encrypted");
    }
    if (fields.method != kMethodStored && fields.method != kMethodDeflated) {
        return Fail(Quoted(entryName) + " is compressed with method " + std::to_string(fields.method) +
                    ", which bundles do not use");
    }
    if (fields.entry.compressedSize == kZip64Marker32 || fields.entry.size == kZip64Marker32 ||
        fields.localOffset == kZip64Marker32) {
        return Fail(Quoted(entryName) + " has ZIP64 sizes, which bundles never need");
    }
    if (Read16(header, CentralHeader::kDiskStart) != 0) {
        return Fail(Quoted(entryName) + " starts on another disk");
    }
    if (fields.method == kMethodStored && fields.entry.compressedSize != fields.entry.size) {
        return Fail(Quoted(entryName) + " is stored but has two sizes");
    }
    fields.entry.deflated = fields.method == kMethodDeflated;
    return fields;
}

// Checks the local header against the central directory and finds where the entry's bytes start.
// `entriesEnd` is where the directory starts: no entry may reach into it.
Result<void> ReadLocalHeader(const ZipSource& source, std::uint64_t entriesEnd, CentralFields& fields) {
    ZipEntry& entry = fields.entry;
    const std::string name = Quoted(entry.name);
    std::vector<std::uint8_t> header(LocalHeader::kSize + entry.name.size());
    if (fields.localOffset + header.size() > entriesEnd || !source.ReadAt(fields.localOffset, header) ||
        Read32(header, 0) != kLocalHeaderSignature) {
        return Fail(name + " has no local header where the central directory says");
    }
    // With a data descriptor, the local header may leave the checksum and sizes zero.
    const bool described = (fields.flags & kFlagDataDescriptor) != 0;
    const auto agrees = [&](std::size_t at, std::uint32_t expected) {
        const std::uint32_t value = Read32(header, at);
        return value == expected || (described && value == 0);
    };
    const bool same =
        Read16(header, LocalHeader::kFlags) == fields.flags &&
        Read16(header, LocalHeader::kMethod) == fields.method && agrees(LocalHeader::kCrc, entry.crc) &&
        agrees(LocalHeader::kCompressedSize, static_cast<std::uint32_t>(entry.compressedSize)) &&
        agrees(LocalHeader::kUncompressedSize, static_cast<std::uint32_t>(entry.size)) &&
        Read16(header, LocalHeader::kNameLength) == entry.name.size() &&
        std::equal(entry.name.begin(), entry.name.end(), header.begin() + LocalHeader::kSize);
    if (!same) {
        return Fail(name + "'s local header disagrees with the central directory");
    }
    entry.dataOffset = fields.localOffset + header.size() + Read16(header, LocalHeader::kExtraLength);
    if (entry.dataOffset + entry.compressedSize > entriesEnd) {
        return Fail(name + " reaches past the entries into the central directory");
    }
    return {};
}

// Reads an entry's stored bytes as they are.
Result<void> ReadStored(const ZipSource& source, const ZipEntry& entry, const ZipChunkSink& sink,
                        std::uint32_t& crc) {
    std::vector<std::uint8_t> buffer(
        static_cast<std::size_t>(std::min<std::uint64_t>(entry.size, kReadChunk)));
    for (std::uint64_t done = 0; done < entry.size;) {
        const auto chunk = std::span(buffer).first(
            static_cast<std::size_t>(std::min<std::uint64_t>(entry.size - done, kReadChunk)));
        if (!source.ReadAt(entry.dataOffset + done, chunk)) {
            return Fail(Quoted(entry.name) + " ends after " + std::to_string(done) + " of its " +
                        std::to_string(entry.size) + " bytes");
        }
        crc = static_cast<std::uint32_t>(crc32(crc, chunk.data(), static_cast<uInt>(chunk.size())));
        sink(chunk);
        done += chunk.size();
    }
    return {};
}

struct InflateStream {
    z_stream stream{};
    bool open = false;
    InflateStream() { open = inflateInit2(&stream, -MAX_WBITS) == Z_OK; }
    ~InflateStream() {
        if (open) {
            inflateEnd(&stream);
        }
    }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;
};

// Inflates an entry's raw deflate stream, which must give exactly its size and end exactly at its
// compressed size.
Result<void> ReadDeflated(const ZipSource& source, const ZipEntry& entry, const ZipChunkSink& sink,
                          std::uint32_t& crc) {
    const std::string name = Quoted(entry.name);
    InflateStream inflater;
    if (!inflater.open) {
        return Fail(name + " cannot be read: the inflater does not start");
    }
    z_stream& stream = inflater.stream;
    std::vector<std::uint8_t> input(
        static_cast<std::size_t>(std::clamp<std::uint64_t>(entry.compressedSize, 1, kReadChunk)));
    // One byte more than the entry may hold, so that a stream giving more shows at once.
    std::vector<std::uint8_t> output(
        static_cast<std::size_t>(std::min<std::uint64_t>(entry.size, kReadChunk)) + 1);
    std::uint64_t consumed = 0;
    std::uint64_t produced = 0;
    for (;;) {
        if (stream.avail_in == 0 && consumed < entry.compressedSize) {
            const auto chunk = std::span(input).first(static_cast<std::size_t>(
                std::min<std::uint64_t>(entry.compressedSize - consumed, input.size())));
            if (!source.ReadAt(entry.dataOffset + consumed, chunk)) {
                return Fail(name + " ends after " + std::to_string(consumed) + " of its " +
                            std::to_string(entry.compressedSize) + " compressed bytes");
            }
            stream.next_in = chunk.data();
            stream.avail_in = static_cast<uInt>(chunk.size());
            consumed += chunk.size();
        }
        stream.next_out = output.data();
        stream.avail_out = static_cast<uInt>(output.size());
        const int result = inflate(&stream, Z_NO_FLUSH);
        const auto made = std::span(output).first(output.size() - stream.avail_out);
        if (made.size() > entry.size - produced) {
            return Fail(name + " holds more than the " + std::to_string(entry.size) +
                        " bytes its header gives");
        }
        if (!made.empty()) {
            crc = static_cast<std::uint32_t>(crc32(crc, made.data(), static_cast<uInt>(made.size())));
            sink(made);
            produced += made.size();
        }
        if (result == Z_STREAM_END) {
            break;
        }
        if (result == Z_BUF_ERROR) {
            return Fail(name + " is corrupt: its compressed bytes end before its stream does");
        }
        if (result != Z_OK) {
            return Fail(name +
                        " is corrupt: " + (stream.msg != nullptr ? stream.msg : "it does not inflate"));
        }
    }
    if (stream.avail_in != 0 || consumed != entry.compressedSize) {
        return Fail(name + " is corrupt: its stream ends before its compressed bytes do");
    }
    if (produced != entry.size) {
        return Fail(name + " ends after " + std::to_string(produced) + " of its " +
                    std::to_string(entry.size) + " bytes");
    }
    return {};
}

} // namespace

Result<ZipSource> ZipSource::OpenFile(const std::filesystem::path& path) {
    // Non-blocking, so that opening a FIFO with no writer returns at once instead of waiting.
    ZipSource source;
    source.fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (source.fd_ < 0) {
        return Fail(std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(source.fd_, &info) != 0) {
        return Fail(std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return Fail(S_ISDIR(info.st_mode) ? "Is a directory" : "not a regular file");
    }
    source.size_ = static_cast<std::uint64_t>(info.st_size);
    source.modifiedNanoseconds_ = ModifiedNanoseconds(info);
    return source;
}

ZipSource ZipSource::FromBytes(std::span<const std::uint8_t> bytes) {
    ZipSource source;
    source.memory_.assign(bytes.begin(), bytes.end());
    source.size_ = bytes.size();
    return source;
}

ZipSource::~ZipSource() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

ZipSource::ZipSource(ZipSource&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), memory_(std::move(other.memory_)), size_(other.size_),
      modifiedNanoseconds_(other.modifiedNanoseconds_) {
}

ZipSource& ZipSource::operator=(ZipSource&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
        memory_ = std::move(other.memory_);
        size_ = other.size_;
        modifiedNanoseconds_ = other.modifiedNanoseconds_;
    }
    return *this;
}

bool ZipSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
    if (offset > size_ || out.size() > size_ - offset) {
        return false;
    }
    if (fd_ < 0) {
        ByteSource memory(memory_);
        return memory.Seek(static_cast<std::int64_t>(offset)) && memory.ReadExactly(out);
    }
    for (std::size_t done = 0; done < out.size();) {
        const ssize_t got =
            ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

std::string ZipSource::Changed() const {
    if (fd_ < 0) {
        return {};
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        return std::string("the file cannot be checked: ") + std::strerror(errno);
    }
    if (static_cast<std::uint64_t>(info.st_size) != size_ ||
        ModifiedNanoseconds(info) != modifiedNanoseconds_) {
        return "the file changed since the bundle was opened";
    }
    return {};
}

Result<std::vector<ZipEntry>> ReadZipDirectory(const ZipSource& source) {
    const Result<EndRecordFields> end = FindEndRecord(source);
    if (!end) {
        return Fail(end.Error());
    }
    if (end->directoryOffset + end->directorySize > end->offset) {
        return Fail("its central directory lies outside the file");
    }
    if (end->directorySize > kMaxDirectoryBytes) {
        return Fail("its central directory is larger than a bundle's may be");
    }
    std::vector<std::uint8_t> directory(static_cast<std::size_t>(end->directorySize));
    if (!source.ReadAt(end->directoryOffset, directory)) {
        return Fail("its central directory cannot be read");
    }
    std::vector<CentralFields> entries;
    entries.reserve(end->entries);
    std::size_t at = 0;
    for (std::size_t index = 0; index < end->entries; ++index) {
        Result<CentralFields> fields = ReadCentralHeader(directory, at, index);
        if (!fields) {
            return Fail(fields.Error());
        }
        if (Result<void> local = ReadLocalHeader(source, end->directoryOffset, *fields); !local) {
            return Fail(local.Error());
        }
        entries.push_back(std::move(*fields));
    }
    if (at != directory.size()) {
        return Fail("its central directory holds more than its " + std::to_string(end->entries) + " entries");
    }
    // Each entry's header and bytes must have the file's range to themselves: otherwise one
    // entry's bytes could be read again as another's.
    std::vector<const CentralFields*> byOffset;
    for (const CentralFields& fields : entries) {
        byOffset.push_back(&fields);
    }
    std::sort(byOffset.begin(), byOffset.end(),
              [](const CentralFields* a, const CentralFields* b) { return a->localOffset < b->localOffset; });
    for (std::size_t i = 1; i < byOffset.size(); ++i) {
        const ZipEntry& before = byOffset[i - 1]->entry;
        if (before.dataOffset + before.compressedSize > byOffset[i]->localOffset) {
            return Fail(Quoted(before.name) + " overlaps " + Quoted(byOffset[i]->entry.name));
        }
    }
    std::vector<ZipEntry> result;
    result.reserve(entries.size());
    for (CentralFields& fields : entries) {
        result.push_back(std::move(fields.entry));
    }
    return result;
}

Result<void> ReadZipEntry(const ZipSource& source, const ZipEntry& entry, const ZipChunkSink& sink) {
    if (std::string changed = source.Changed(); !changed.empty()) {
        return Fail(Quoted(entry.name) + " cannot be read: " + changed);
    }
    auto crc = static_cast<std::uint32_t>(crc32(0, nullptr, 0));
    Result<void> read =
        entry.deflated ? ReadDeflated(source, entry, sink, crc) : ReadStored(source, entry, sink, crc);
    if (read && crc != entry.crc) {
        return Fail(Quoted(entry.name) + " has a bad checksum");
    }
    return read;
}

} // namespace engine::zip
