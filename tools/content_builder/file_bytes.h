#pragma once
// Whole-file reads and writes for the builder, with the reason when they fail.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tools {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file, std::string& error);

// Creates missing parent folders. Empty on success, otherwise why the file could not be written.
std::string WriteFileBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

} // namespace tools
