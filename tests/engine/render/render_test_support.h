#pragma once
// Shared helpers of the renderer tests: PNG bytes made from pixels, temporary paths, and colour
// comparisons.

#include "engine/render/pixel_types.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {

std::filesystem::path TempPath(const std::string& name);
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);
// Encodes the image as PNG through SDL2_image: RGBA, or RGB without its alpha when `opaque`.
std::vector<std::uint8_t> EncodePng(const PixelImage& image, bool opaque = false);
// An image whose every pixel differs from its neighbours: a wrong row or column shows.
PixelImage PatternImage(int width, int height);
// Bytes owned as the renderer takes them.
inline std::shared_ptr<const std::vector<std::uint8_t>> Shared(std::vector<std::uint8_t> bytes) {
    return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}
// A rows × cols image of solid cells, one colour per cell in row order.
PixelImage CheckerImage(int cellSize, int cols, const std::vector<Rgba>& colors);
// Each channel within `tolerance`, for blending that rounds differently per renderer. Inline, so
// that suites using only headers of these helpers need not link them.
inline bool ColourWithin(Rgba actual, Rgba expected, int tolerance = 3) {
    const auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    return close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
           close(actual.a, expected.a);
}
// The same as an assertion that names both colours. Pixel counts over a whole frame use
// ColourWithin: building a failure message for every pixel is slow.
inline ::testing::AssertionResult Near(Rgba actual, Rgba expected, int tolerance = 3) {
    if (ColourWithin(actual, expected, tolerance)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
           << int(actual.a) << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ", " << int(expected.a) << ")";
}

} // namespace engine::test
