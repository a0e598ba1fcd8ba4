#pragma once
// The records of a zip archive that bundles use, as the reader and the writer both lay them out:
// little-endian fields at fixed offsets, each record followed by its variable parts (name, extra
// field, comment). Only what a single-disk archive of stored and deflated entries needs.

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine::zip {

inline constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
inline constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50;
inline constexpr std::uint32_t kEndRecordSignature = 0x06054b50;
inline constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;

inline constexpr std::uint16_t kMethodStored = 0;
inline constexpr std::uint16_t kMethodDeflated = 8;

inline constexpr std::uint16_t kFlagEncrypted = 1u << 0;
inline constexpr std::uint16_t kFlagDataDescriptor = 1u << 3;
inline constexpr std::uint16_t kFlagStrongEncryption = 1u << 6;
inline constexpr std::uint16_t kFlagUtf8Name = 1u << 11;
inline constexpr std::uint16_t kFlagDirectoryEncrypted = 1u << 13;

// A 16- or 32-bit field holding all ones means its value is in a ZIP64 record instead.
inline constexpr std::uint16_t kZip64Marker16 = 0xffff;
inline constexpr std::uint32_t kZip64Marker32 = 0xffffffff;

// Field offsets within each record.
struct LocalHeader {
    static constexpr std::size_t kSize = 30;
    static constexpr std::size_t kVersionNeeded = 4;
    static constexpr std::size_t kFlags = 6;
    static constexpr std::size_t kMethod = 8;
    static constexpr std::size_t kTime = 10;
    static constexpr std::size_t kDate = 12;
    static constexpr std::size_t kCrc = 14;
    static constexpr std::size_t kCompressedSize = 18;
    static constexpr std::size_t kUncompressedSize = 22;
    static constexpr std::size_t kNameLength = 26;
    static constexpr std::size_t kExtraLength = 28;
};

struct CentralHeader {
    static constexpr std::size_t kSize = 46;
    static constexpr std::size_t kVersionMadeBy = 4;
    static constexpr std::size_t kVersionNeeded = 6;
    static constexpr std::size_t kFlags = 8;
    static constexpr std::size_t kMethod = 10;
    static constexpr std::size_t kTime = 12;
    static constexpr std::size_t kDate = 14;
    static constexpr std::size_t kCrc = 16;
    static constexpr std::size_t kCompressedSize = 20;
    static constexpr std::size_t kUncompressedSize = 24;
    static constexpr std::size_t kNameLength = 28;
    static constexpr std::size_t kExtraLength = 30;
    static constexpr std::size_t kCommentLength = 32;
    static constexpr std::size_t kDiskStart = 34;
    static constexpr std::size_t kInternalAttributes = 36;
    static constexpr std::size_t kExternalAttributes = 38;
    static constexpr std::size_t kLocalHeaderOffset = 42;
};

struct EndRecord {
    static constexpr std::size_t kSize = 22;
    static constexpr std::size_t kDisk = 4;
    static constexpr std::size_t kDirectoryDisk = 6;
    static constexpr std::size_t kEntriesOnDisk = 8;
    static constexpr std::size_t kEntries = 10;
    static constexpr std::size_t kDirectorySize = 12;
    static constexpr std::size_t kDirectoryOffset = 16;
    static constexpr std::size_t kCommentLength = 20;
    static constexpr std::size_t kMaxCommentLength = 0xffff;
};

// The ZIP64 end-record locator sits right before the end record.
inline constexpr std::size_t kZip64LocatorSize = 20;

inline std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

inline std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(Read16(bytes, at)) |
           (static_cast<std::uint32_t>(Read16(bytes, at + 2)) << 16);
}

inline void Write16(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void Write32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
    Write16(bytes, at, static_cast<std::uint16_t>(value));
    Write16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

} // namespace engine::zip
