/*
 * Checks the plain function that turns an ArcShape into a list of points, without any scene or
 * component. Each test fills in just the fields it cares about, leaves the others at their
 * defaults and compares the result with points worked out by hand or by the circle formula. Angles
 * are in degrees and grow anticlockwise from the positive x axis.
 */
#include "framework/widgets/arc_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace TOOLS {
namespace {

constexpr float kTolerance = 1e-4f;

// A size mismatch leaves this helper at once, so the loop does not index past the shorter list.
void ExpectPoints(const std::vector<engine::Vec2>& actual, const std::vector<engine::Vec2>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, kTolerance) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, kTolerance) << "point " << i;
    }
}

TEST(ArcPoints, DefaultsGiveThreePointsAtTheCentre) {
    ExpectPoints(ArcPoints(ArcShape{}), {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
}

TEST(ArcPoints, AQuarterArcAroundAnOffsetCentre) {
    const ArcShape arc{.centerPoint = {10.0f, -5.0f}, .radius = 2.0f, .angleRange = 90.0f, .precision = 2};
    // Two segments over 90 degrees put the middle point at 45 degrees, where 2 * cos 45 and 2 *
    // sin 45 are both the square root of 2.
    ExpectPoints(ArcPoints(arc),
                 {{12.0f, -5.0f},
                  {10.0f + std::numbers::sqrt2_v<float>, -5.0f + std::numbers::sqrt2_v<float>},
                  {10.0f, -3.0f}});
}

TEST(ArcPoints, ANegativeRangeRunsClockwise) {
    const ArcShape arc{.radius = 1.0f, .angleRange = -90.0f, .precision = 1};
    ExpectPoints(ArcPoints(arc), {{1.0f, 0.0f}, {0.0f, -1.0f}});
}

TEST(ArcPoints, AFullTurnClosesTheCircle) {
    const ArcShape arc{.centerPoint = {1.0f, 1.0f},
                       .radius = 3.0f,
                       .startAngle = 30.0f,
                       .angleRange = 360.0f,
                       .precision = 36};
    const std::vector<engine::Vec2> points = ArcPoints(arc);
    // Both ends are included, so 36 segments need 37 points and the last one falls on the first
    // again.
    ASSERT_EQ(points.size(), 37u);
    EXPECT_NEAR(points.back().x, points.front().x, kTolerance);
    EXPECT_NEAR(points.back().y, points.front().y, kTolerance);
    // Point i lies at startAngle + 10 i degrees, at the radius.
    const float toRad = std::numbers::pi_v<float> / 180.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float angle = (30.0f + 10.0f * static_cast<float>(i)) * toRad;
        EXPECT_NEAR(points[i].x, 1.0f + 3.0f * std::cos(angle), kTolerance) << i;
        EXPECT_NEAR(points[i].y, 1.0f + 3.0f * std::sin(angle), kTolerance) << i;
    }
}

TEST(ArcPoints, NoSegmentsGiveTheStartPointAlone) {
    // INT32_MIN is the extreme case: arithmetic such as negating it or subtracting one would
    // overflow.
    for (const std::int32_t precision : {0, -1, INT32_MIN}) {
        const ArcShape arc{
            .centerPoint = {1.0f, 1.0f}, .radius = 2.0f, .startAngle = 90.0f, .precision = precision};
        // At 90 degrees the start point is (1 + 2 * 0, 1 + 2 * 1) = (1, 3).
        ExpectPoints(ArcPoints(arc), {{1.0f, 3.0f}});
    }
}

} // namespace
} // namespace TOOLS
