#include "engine/render/png_image.h"
#include "engine/render/render_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace engine {
namespace {

// Rows as DecodePngRows hands them out, put together.
Result<std::vector<std::uint8_t>> DecodedByRows(std::span<const std::uint8_t> png, PngLayout layout,
                                                int width, int stopAfter) {
    std::vector<std::uint8_t> pixels;
    const Result<void> decoded = DecodePngRows(png, layout, [&](int y, const std::uint8_t* row) {
        EXPECT_EQ(static_cast<std::size_t>(y * width * 4), pixels.size()) << "rows in order";
        pixels.insert(pixels.end(), row, row + static_cast<std::ptrdiff_t>(width) * 4);
        return y + 1 < stopAfter;
    });
    if (!decoded) {
        return Fail(decoded.Error());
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
    const Result<void> decoded = DecodePng(png, GetParam().layout, whole.data(), image.width * 4);
    ASSERT_TRUE(decoded) << decoded.Error();
    const Result<std::vector<std::uint8_t>> allRows =
        DecodedByRows(png, GetParam().layout, image.width, image.height);
    ASSERT_TRUE(allRows) << allRows.Error();
    EXPECT_EQ(*allRows, whole);
    const Result<std::vector<std::uint8_t>> firstRows = DecodedByRows(png, GetParam().layout, image.width, 5);
    ASSERT_TRUE(firstRows) << firstRows.Error();
    ASSERT_EQ(firstRows->size(), static_cast<std::size_t>(image.width) * 5 * 4) << "stops when asked";
    EXPECT_TRUE(std::equal(firstRows->begin(), firstRows->end(), whole.begin()));
}

INSTANTIATE_TEST_SUITE_P(RgbaAndRgb, PngRows,
                         ::testing::Values(RowsCase{false, PngLayout::Rgba}, RowsCase{false, PngLayout::Bgra},
                                           RowsCase{true, PngLayout::Rgba}, RowsCase{true, PngLayout::Bgra}));

TEST(PngRowsOfBrokenData, FailWithAReason) {
    std::vector<std::uint8_t> png = test::EncodePng(test::PatternImage(64, 64));
    const std::vector<std::uint8_t> cut(png.begin(),
                                        png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    const Result<std::vector<std::uint8_t>> ofCut = DecodedByRows(cut, PngLayout::Rgba, 64, 64);
    EXPECT_FALSE(ofCut);
    EXPECT_EQ(ofCut.Error(), "data ends early");
    // Flipped bits in the image data fail its checksum.
    png[png.size() / 2] ^= 0x5a;
    const Result<std::vector<std::uint8_t>> ofFlipped = DecodedByRows(png, PngLayout::Rgba, 64, 64);
    EXPECT_FALSE(ofFlipped);
    EXPECT_FALSE(ofFlipped.Error().empty());
}

} // namespace
} // namespace engine
