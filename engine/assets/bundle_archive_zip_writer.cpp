#include "engine/assets/bundle_archive_zip_writer.h"

#include "engine/assets/bundle_archive_zip_format.h"

#include <zlib.h>

#include <optional>
#include <utility>

namespace engine::zip {
namespace {

constexpr std::uint16_t kDosTime = 0;
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
// Version 2.0 of the format (deflate), made on a Unix system: the external attributes are then a
// file mode, and unzip gives extracted files rw-r--r--.
constexpr std::uint16_t kVersionNeeded = 20;
constexpr std::uint16_t kVersionMadeBy = (3 << 8) | kVersionNeeded;
constexpr std::uint32_t kRegularFileMode = 0100644;
// Every size and offset must stay below the fields' ZIP64 marker.
constexpr std::uint64_t kMaxArchiveBytes = kZip64Marker32 - 1;

// Raw deflate at the highest level; nothing when zlib fails.
std::optional<std::vector<std::uint8_t>> Deflate(std::span<const std::uint8_t> bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const bool finished = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (!finished) {
        return std::nullopt;
    }
    return out;
}

void Append(std::vector<std::uint8_t>& to, std::span<const std::uint8_t> bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

void AppendName(std::vector<std::uint8_t>& to, std::string_view name) {
    to.insert(to.end(), name.begin(), name.end());
}

} // namespace

Result<void> ZipWriter::Add(std::string_view name, std::span<const std::uint8_t> bytes, Method method) {
    if (name.size() > 0xffff) {
        return Fail("the name is too long for a zip entry");
    }
    if (count_ == kZip64Marker16 - 1) {
        return Fail("the archive has as many entries as it may hold");
    }
    if (bytes.size() > kMaxArchiveBytes) {
        return Fail("the entry is too large for an archive without ZIP64");
    }
    const bool deflated = method == Method::Deflated;
    std::optional<std::vector<std::uint8_t>> compressed;
    if (deflated) {
        compressed = Deflate(bytes);
        if (!compressed) {
            return Fail("the entry cannot be deflated");
        }
    }
    const std::span<const std::uint8_t> data =
        compressed ? std::span<const std::uint8_t>(*compressed) : bytes;
    const std::uint64_t localOffset = entries_.size();
    const std::uint64_t grown = entries_.size() + directory_.size() + LocalHeader::kSize +
                                CentralHeader::kSize + 2 * name.size() + data.size() + EndRecord::kSize;
    if (grown > kMaxArchiveBytes) {
        return Fail("the archive would be too large without ZIP64");
    }
    const auto crc = static_cast<std::uint32_t>(
        crc32(crc32(0, nullptr, 0), bytes.data(), static_cast<uInt>(bytes.size())));
    const std::uint16_t methodCode = deflated ? kMethodDeflated : kMethodStored;

    std::uint8_t local[LocalHeader::kSize] = {};
    Write32(local, 0, kLocalHeaderSignature);
    Write16(local, LocalHeader::kVersionNeeded, kVersionNeeded);
    Write16(local, LocalHeader::kFlags, kFlagUtf8Name);
    Write16(local, LocalHeader::kMethod, methodCode);
    Write16(local, LocalHeader::kTime, kDosTime);
    Write16(local, LocalHeader::kDate, kDosDate);
    Write32(local, LocalHeader::kCrc, crc);
    Write32(local, LocalHeader::kCompressedSize, static_cast<std::uint32_t>(data.size()));
    Write32(local, LocalHeader::kUncompressedSize, static_cast<std::uint32_t>(bytes.size()));
    Write16(local, LocalHeader::kNameLength, static_cast<std::uint16_t>(name.size()));
    Append(entries_, local);
    AppendName(entries_, name);
    Append(entries_, data);

    std::uint8_t central[CentralHeader::kSize] = {};
    Write32(central, 0, kCentralHeaderSignature);
    Write16(central, CentralHeader::kVersionMadeBy, kVersionMadeBy);
    Write16(central, CentralHeader::kVersionNeeded, kVersionNeeded);
    Write16(central, CentralHeader::kFlags, kFlagUtf8Name);
    Write16(central, CentralHeader::kMethod, methodCode);
    Write16(central, CentralHeader::kTime, kDosTime);
    Write16(central, CentralHeader::kDate, kDosDate);
    Write32(central, CentralHeader::kCrc, crc);
    Write32(central, CentralHeader::kCompressedSize, static_cast<std::uint32_t>(data.size()));
    Write32(central, CentralHeader::kUncompressedSize, static_cast<std::uint32_t>(bytes.size()));
    Write16(central, CentralHeader::kNameLength, static_cast<std::uint16_t>(name.size()));
    Write32(central, CentralHeader::kExternalAttributes, kRegularFileMode << 16);
    Write32(central, CentralHeader::kLocalHeaderOffset, static_cast<std::uint32_t>(localOffset));
    Append(directory_, central);
    AppendName(directory_, name);
    ++count_;
    return {};
}

std::vector<std::uint8_t> ZipWriter::Finish() && {
    std::uint8_t end[EndRecord::kSize] = {};
    Write32(end, 0, kEndRecordSignature);
    Write16(end, EndRecord::kEntriesOnDisk, count_);
    Write16(end, EndRecord::kEntries, count_);
    Write32(end, EndRecord::kDirectorySize, static_cast<std::uint32_t>(directory_.size()));
    Write32(end, EndRecord::kDirectoryOffset, static_cast<std::uint32_t>(entries_.size()));
    std::vector<std::uint8_t> archive = std::move(entries_);
    Append(archive, directory_);
    Append(archive, end);
    return archive;
}

} // namespace engine::zip
