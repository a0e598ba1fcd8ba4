/*
 * Checks the pure size calculation behind the camera adapter: the mean of the given size and the
 * size that would fit the design width.
 */
#include "framework/adapt/camera_fit_math.h"

#include <gtest/gtest.h>

namespace TOOLS {
namespace {

constexpr PixelSize kDesign{720, 1280};

TEST(CameraFitMath, WidensTheViewHalfWayTowardsFittingTheDesignWidth) {
    // (5 + 0.5625 * 5 / 0.461538) * 0.5
    EXPECT_NEAR(FitOrthographicSize(5.0f, kDesign, {1080, 2340}), 5.546875f, 1e-5f);
    // A wider screen than the design narrows the view instead.
    EXPECT_NEAR(FitOrthographicSize(5.0f, kDesign, {1080, 1080}), (5.0f + 0.5625f * 5.0f) * 0.5f, 1e-5f);
}

TEST(CameraFitMath, AScreenOfTheDesignRatioKeepsTheSizeExactly) {
    // Exact comparison is intended: equal ratios must cancel without rounding drift.
    EXPECT_EQ(FitOrthographicSize(5.0f, kDesign, {720, 1280}), 5.0f);
    EXPECT_EQ(FitOrthographicSize(5.0f, kDesign, {1440, 2560}), 5.0f);
}

TEST(CameraFitMath, SidesWithoutLengthKeepTheSize) {
    for (const auto& [design, screen] :
         {std::pair{kDesign, PixelSize{0, 1280}}, std::pair{kDesign, PixelSize{720, 0}},
          std::pair{PixelSize{720, 0}, PixelSize{720, 1280}},
          std::pair{PixelSize{-720, 1280}, PixelSize{720, 1280}}}) {
        // Returning the input avoids dividing by zero or producing a negative size.
        EXPECT_EQ(FitOrthographicSize(5.0f, design, screen), 5.0f);
    }
}

} // namespace
} // namespace TOOLS
