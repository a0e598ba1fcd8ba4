#pragma once
// Shared helpers of the renderer tests: PNG bytes made from pixels, and temporary paths.

#include "engine/render/pixel_types.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::test {

std::filesystem::path TempPath(const std::string& name);
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);
// Encodes the image as PNG through SDL2_image.
std::vector<std::uint8_t> EncodePng(const PixelImage& image);
// A rows × cols image of solid cells, one colour per cell in row order.
PixelImage CheckerImage(int cellSize, int cols, const std::vector<Rgba>& colors);

} // namespace engine::test
