#pragma once
// Whole-file reads and writes for the builder, with the reason when they fail.

#include "engine/core/result.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace tools {

engine::Result<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file);

// Creates missing parent folders.
engine::Result<void> WriteFileBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

} // namespace tools
