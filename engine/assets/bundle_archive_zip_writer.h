#pragma once
// Writes a zip archive in memory, over zlib: entries stored as they are or deflated, in the order
// they are added. Every entry is dated 1980-01-01 00:00, the earliest time a zip entry can carry,
// so the same entries always give the same bytes. The archive is the kind the bundle reader reads:
// one disk, no ZIP64, no encryption.

#include "engine/core/result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::zip {

class ZipWriter {
public:
    enum class Method { Stored, Deflated };

    // Fails, adding nothing, when the entry cannot be added.
    Result<void> Add(std::string_view name, std::span<const std::uint8_t> bytes, Method method);
    // The whole archive: the entries, their central directory and its end record. Spends the
    // writer, whose entries become the archive's first bytes.
    std::vector<std::uint8_t> Finish() &&;

private:
    std::vector<std::uint8_t> entries_;
    std::vector<std::uint8_t> directory_;
    std::uint16_t count_ = 0;
};

} // namespace engine::zip
