/*
 * Samples an arc by turning one start vector around the origin and adding the centre afterwards.
 * Each point is turned from that same vector, not from its predecessor, so rounding errors do not
 * build up.
 */
#include "framework/widgets/arc_points.h"

#include <cmath>
#include <cstddef>
#include <numbers>

namespace TOOLS {

namespace {

engine::Vec2 RotateDegrees(engine::Vec2 v, float degrees) {
    const float radians = degrees * (std::numbers::pi_v<float> / 180.0f);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace

std::vector<engine::Vec2> ArcPoints(const ArcShape& arc) {
    const engine::Vec2 start = RotateDegrees({arc.radius, 0.0f}, arc.startAngle);
    std::vector<engine::Vec2> points;
    // Must come before the reserve and the division: 0 would divide by zero, and a negative count
    // would become a huge size.
    if (arc.precision < 1) {
        points.push_back(arc.centerPoint + start);
        return points;
    }
    // Counted in 64 bits: precision + 1 overflows 32 bits for the largest precision.
    points.reserve(static_cast<std::size_t>(arc.precision) + 1);
    points.push_back(arc.centerPoint + start);
    // A range of 90 with precision 2 steps by 45 degrees, giving points at 0, 45 and 90 past the
    // start.
    const float step = arc.angleRange / static_cast<float>(arc.precision);
    for (std::int64_t i = 1; i <= arc.precision; ++i) {
        points.push_back(arc.centerPoint + RotateDegrees(start, step * static_cast<float>(i)));
    }
    return points;
}

} // namespace TOOLS
