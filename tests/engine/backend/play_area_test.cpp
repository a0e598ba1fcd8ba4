#include "engine/backend/play_area.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PlayArea, TheShapeIsTheStartingWindowsKeptBetweenThreeByFourAndNineByTwentyOne) {
    const struct {
        PixelSize window;
        float ratio;
    } cases[] = {
        {{720, 1280}, 1280.0f / 720.0f}, {{960, 1280}, 4.0f / 3.0f},  {{1080, 2520}, 21.0f / 9.0f},
        {{1280, 720}, 4.0f / 3.0f},      {{1920, 1080}, 4.0f / 3.0f}, {{500, 2000}, 21.0f / 9.0f},
        {{0, 1280}, 16.0f / 9.0f},       {{-5, -5}, 16.0f / 9.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(PlayAreaShape::For(c.window).ratio, c.ratio)
            << c.window.width << "x" << c.window.height;
    }
}

TEST(PlayArea, TheAreaFillsOneSideOfTheOutputCentredWithBarsOnTheOther) {
    const PlayAreaShape portrait{16.0f / 9.0f};
    const struct {
        PixelSize output;
        PixelRect area;
    } cases[] = {
        {{720, 1280}, {0, 0, 720, 1280}},    // its own shape: no bars
        {{1280, 720}, {437, 0, 405, 720}},   // a landscape window: bars left and right
        {{720, 2000}, {0, 360, 720, 1280}},  // taller: bars above and below
        {{1921, 1080}, {657, 0, 607, 1080}}, // an odd pixel goes to the right bar
        {{0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitPlayArea(c.output, portrait), c.area) << c.output.width << "x" << c.output.height;
    }
    EXPECT_EQ(FitPlayArea({1280, 720}, PlayAreaShape::For({1280, 720})), (PixelRect{370, 0, 540, 720}));
}

} // namespace
} // namespace engine
