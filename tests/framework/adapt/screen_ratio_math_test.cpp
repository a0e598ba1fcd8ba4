/*
 * Checks the two steps of screen adaptation as plain functions: sorting a screen into a class by
 * height over width, then looking up that class in a table of rows. Both give an empty optional
 * when there is no answer, which lets a caller keep its own value.
 */
#include "framework/adapt/screen_ratio_math.h"

#include <gtest/gtest.h>

#include <vector>

namespace TOOLS {
namespace {

struct ScreenCase {
    PixelSize screen;
    ScreenRatioType expected;
};

TEST(ScreenRatioMath, ClassifiesScreensWithTheBoundsInTheTallerClass) {
    // The lower bounds are 1.6, 16/9 and 2, and each belongs to the class above it. For example
    // 1136 / 640 = 1.775 falls just short of 16/9 and is 16:10, while 1334 / 750 = 1.7787 just
    // reaches 16:9.
    const std::vector<ScreenCase> cases = {
        // Exactly the single-precision 16/9.
        {{720, 1280}, ScreenRatioType::screen_16_9},
        {{1080, 1920}, ScreenRatioType::screen_16_9},
        {{1440, 2560}, ScreenRatioType::screen_16_9},
        {{750, 1334}, ScreenRatioType::screen_16_9},
        // Exactly 2, and taller.
        {{1080, 2160}, ScreenRatioType::screen_18_9},
        {{1440, 2880}, ScreenRatioType::screen_18_9},
        {{1080, 2340}, ScreenRatioType::screen_18_9},
        {{1125, 2436}, ScreenRatioType::screen_18_9},
        // Exactly the single-precision 1.6, and just below 16/9.
        {{800, 1280}, ScreenRatioType::screen_16_10},
        {{1200, 1920}, ScreenRatioType::screen_16_10},
        {{640, 1136}, ScreenRatioType::screen_16_10},
        // Below 1.6, landscape and square included.
        {{768, 1024}, ScreenRatioType::screen_4_3},
        {{1920, 1080}, ScreenRatioType::screen_4_3},
        {{1000, 1000}, ScreenRatioType::screen_4_3},
    };
    for (const ScreenCase& c : cases) {
        EXPECT_EQ(ClassifyScreenRatio(c.screen), c.expected) << c.screen.width << " x " << c.screen.height;
    }
}

TEST(ScreenRatioMath, AScreenWithoutAreaHasNoClass) {
    // A zero width would divide by zero, and a negative side would give a ratio without meaning.
    for (const PixelSize screen :
         {PixelSize{0, 1280}, PixelSize{720, 0}, PixelSize{0, 0}, PixelSize{-720, 1280}}) {
        EXPECT_EQ(ClassifyScreenRatio(screen), std::nullopt) << screen.width << " x " << screen.height;
    }
}

TEST(ScreenRatioMath, TheFirstRowOfAClassGivesItsMatch) {
    const std::vector<ScreenAdaptConfig> rows = {
        {.tp = ScreenRatioType::screen_4_3, .match = 1.0f},
        {.tp = ScreenRatioType::screen_18_9, .match = 0.25f},
        {.tp = ScreenRatioType::screen_18_9, .match = 0.75f},
    };
    // The search passes the 4:3 row and stops at the first 18:9 row, so 0.75 is not reached.
    EXPECT_EQ(FindScreenMatch(rows, ScreenRatioType::screen_18_9), 0.25f);
    EXPECT_EQ(FindScreenMatch(rows, ScreenRatioType::screen_4_3), 1.0f);
    EXPECT_EQ(FindScreenMatch(rows, ScreenRatioType::screen_16_9), std::nullopt);
    EXPECT_EQ(FindScreenMatch({}, ScreenRatioType::screen_16_9), std::nullopt);
}

TEST(ScreenRatioMath, ARowDefaultsToTheFirstClassAndWidthMatch) {
    // A const object without an initialiser compiles here only because the row's members carry
    // default values.
    const ScreenAdaptConfig row;
    EXPECT_EQ(row.tp, ScreenRatioType::screen_16_9);
    EXPECT_EQ(row.match, 0.0f);
}

} // namespace
} // namespace TOOLS
