// The contrast measure of the screenshots on drawings whose contrast is known: real text drawn by
// the engine's text renderer on plain and mixed backgrounds, and shapes told apart by a fill, a
// frame or nothing but a shadow.

#include "contrast_measure.h"

#include "engine/render/renderer.h"
#include "engine/render/text_renderer.h"

#include <gtest/gtest.h>

namespace app::test {
namespace {

constexpr engine::Rgba kWhite{255, 255, 255, 255};
constexpr engine::Rgba kGrey{118, 118, 118, 255}; // 4.54:1 on white
constexpr engine::Rgba kCream{251, 240, 226, 255};
constexpr engine::Rgba kNavy{31, 42, 64, 255};

TEST(ContrastRatio, RunsFromOneForTheSameColourToTwentyOneForBlackOnWhite) {
    EXPECT_DOUBLE_EQ(ContrastRatio(kWhite, kWhite), 1.0);
    EXPECT_NEAR(ContrastRatio({0, 0, 0, 255}, kWhite), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(kGrey, kWhite), 4.54, 0.01);
    EXPECT_DOUBLE_EQ(ContrastRatio(kGrey, kWhite), ContrastRatio(kWhite, kGrey));
}

class TextMeasure : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = engine::Renderer::Offscreen({400, 200});
        ASSERT_NE(renderer, nullptr);
        text = std::make_unique<engine::TextRenderer>(*renderer, fonts);
    }
    // Draws the text in the colour over a background of two halves, left and right.
    engine::PixelImage Drawn(engine::Rgba color, engine::Rgba left, engine::Rgba right, int size = 40) {
        renderer->BeginFrame(left);
        renderer->FillRect({200, 0, 200, 200}, right);
        text->Draw("Menu 12", {40, 50, 320, 100},
                   {.size = float(size), .color = color, .horizontal = engine::HorizontalAlign::Center});
        return renderer->ReadPixels();
    }

    engine::FontLibrary fonts;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::TextRenderer> text;
};

TEST_F(TextMeasure, FindsTheGlyphsAndReadsWhatLiesBehindThem) {
    const PixelBox box{40, 50, 320, 100};
    for (int size : {12, 16, 40}) {
        SCOPED_TRACE(size);
        const TextContrast plain = MeasureText(Drawn(kNavy, kCream, kCream, size), box, kNavy, size);
        EXPECT_GT(plain.glyphPixels, 20);
        EXPECT_NEAR(plain.ratio, ContrastRatio(kNavy, kCream), 0.05);

        const TextContrast grey = MeasureText(Drawn(kGrey, kWhite, kWhite, size), box, kGrey, size);
        EXPECT_NEAR(grey.ratio, 4.54, 0.05);
    }
}

TEST_F(TextMeasure, CountsTheHardestPartOfAMixedBackground) {
    const engine::Rgba dimmer{150, 150, 150, 255};
    const TextContrast mixed = MeasureText(Drawn(kNavy, kWhite, dimmer), {40, 50, 320, 100}, kNavy, 40);
    EXPECT_NEAR(mixed.ratio, ContrastRatio(kNavy, dimmer), 0.1);
}

TEST_F(TextMeasure, ATranslucentTextIsMeasuredAsItShows) {
    const engine::Rgba faded{0, 0, 0, 128};
    const TextContrast measured = MeasureText(Drawn(faded, kWhite, kWhite), {40, 50, 320, 100}, faded, 40);
    EXPECT_GT(measured.glyphPixels, 20);
    EXPECT_NEAR(measured.ratio, ContrastRatio({128, 128, 128, 255}, kWhite), 0.1);
}

TEST_F(TextMeasure, AWideAreaOfTheTextsColourIsNoGlyph) {
    renderer->BeginFrame(kNavy);
    renderer->FillRect({0, 0, 400, 120}, kCream);
    text->Draw("Menu 12", {40, 30, 320, 80},
               {.size = 40, .color = kNavy, .horizontal = engine::HorizontalAlign::Center});
    const TextContrast measured = MeasureText(renderer->ReadPixels(), {40, 30, 320, 130}, kNavy, 40);
    EXPECT_GT(measured.glyphPixels, 20);
    EXPECT_LT(measured.glyphPixels, 320 * 30) << "the band of the same colour under the text";
    EXPECT_NEAR(measured.ratio, ContrastRatio(kNavy, kCream), 0.05);
}

TEST_F(TextMeasure, ATextNotDrawnInItsColourIsNotFound) {
    EXPECT_EQ(
        MeasureText(Drawn(kNavy, kCream, kCream), {40, 50, 320, 100}, {200, 30, 30, 255}, 40).glyphPixels, 0);
    EXPECT_EQ(MeasureText(Drawn(kCream, kCream, kCream), {40, 50, 320, 100}, kCream, 40).glyphPixels, 0)
        << "the same colour as behind it";
}

// A 100 x 60 control at (50, 40) on a 200 x 140 cream screen, drawn by `draw`.
template <class Draw> engine::PixelImage Control(Draw draw) {
    engine::PixelImage screen(200, 140, kCream);
    for (int y = 40; y < 100; ++y) {
        for (int x = 50; x < 150; ++x) {
            screen.Set(x, y, draw(x - 50, y - 40));
        }
    }
    return screen;
}

TEST(ShapeMeasure, AFillOrAFrameTellsAControlApartAndAShadowAloneDoesNot) {
    const PixelBox box{50, 40, 100, 60};
    const auto filled = Control([](int, int) { return kNavy; });
    EXPECT_NEAR(*MeasureShape(filled, box), ContrastRatio(kNavy, kCream), 0.01);

    const auto framed =
        Control([](int x, int y) { return x < 3 || y < 3 || x >= 97 || y >= 57 ? kNavy : kCream; });
    EXPECT_NEAR(*MeasureShape(framed, box), ContrastRatio(kNavy, kCream), 0.01);

    const auto inset =
        Control([](int x, int y) { return x >= 6 && y >= 6 && x < 94 && y < 54 ? kNavy : kCream; });
    EXPECT_NEAR(*MeasureShape(inset, box), ContrastRatio(kNavy, kCream), 0.01) << "clear room inside the box";

    const auto shadowed = Control([](int, int y) {
        return y >= 54 ? kNavy : engine::Rgba{245, 232, 215, 255};
    });
    EXPECT_LT(*MeasureShape(shadowed, box), 1.1) << "only the bottom side shows";

    engine::PixelImage whole(100, 60, kNavy);
    EXPECT_EQ(MeasureShape(whole, {0, 0, 100, 60}), std::nullopt) << "nothing around it on the screen";
}

} // namespace
} // namespace app::test
