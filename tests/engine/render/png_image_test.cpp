#include "engine/render/png_image.h"
#include "engine/render/render_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace engine {
namespace {

// Rows as DecodePngRows hands them out, put together.
std::vector<std::uint8_t> DecodedByRows(std::span<const std::uint8_t> png, PngLayout layout, int width,
                                        int stopAfter, std::string& error) {
    std::vector<std::uint8_t> pixels;
    const bool decoded = DecodePngRows(
        png, layout,
        [&](int y, const std::uint8_t* row) {
            EXPECT_EQ(static_cast<std::size_t>(y * width * 4), pixels.size()) << "rows in order";
            pixels.insert(pixels.end(), row, row + static_cast<std::ptrdiff_t>(width) * 4);
            return y + 1 < stopAfter;
        },
        error);
    if (!decoded) {
        pixels.clear();
    }
    return pixels;
}

struct RowsCase {
    bool opaque;
    PngLayout layout;
};

class PngRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(PngRows, GiveTheBytesOfTheWholeImageDecoder) {
    const PixelImage image = test::PatternImage(37, 23);
    const std::vector<std::uint8_t> png = test::EncodePng(image, GetParam().opaque);
    std::vector<std::uint8_t> whole(static_cast<std::size_t>(image.width * image.height * 4));
    std::string error;
    ASSERT_TRUE(DecodePng(png, GetParam().layout, whole.data(), image.width * 4, error)) << error;
    EXPECT_EQ(DecodedByRows(png, GetParam().layout, image.width, image.height, error), whole) << error;
    const std::vector<std::uint8_t> firstRows = DecodedByRows(png, GetParam().layout, image.width, 5, error);
    ASSERT_EQ(firstRows.size(), static_cast<std::size_t>(image.width) * 5 * 4) << "stops when asked";
    EXPECT_TRUE(std::equal(firstRows.begin(), firstRows.end(), whole.begin()));
}

INSTANTIATE_TEST_SUITE_P(RgbaAndRgb, PngRows,
                         ::testing::Values(RowsCase{false, PngLayout::Rgba}, RowsCase{false, PngLayout::Bgra},
                                           RowsCase{true, PngLayout::Rgba}, RowsCase{true, PngLayout::Bgra}));

TEST(PngRowsOfBrokenData, FailWithAReason) {
    std::vector<std::uint8_t> png = test::EncodePng(test::PatternImage(64, 64));
    std::string error;
    const std::vector<std::uint8_t> cut(png.begin(),
                                        png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    EXPECT_TRUE(DecodedByRows(cut, PngLayout::Rgba, 64, 64, error).empty());
    EXPECT_FALSE(error.empty());
    error.clear();
    // Flipped bits in the image data fail its checksum.
    png[png.size() / 2] ^= 0x5a;
    EXPECT_TRUE(DecodedByRows(png, PngLayout::Rgba, 64, 64, error).empty());
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace engine
