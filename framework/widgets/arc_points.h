#pragma once
// The polyline of an arc edge collider: points on a circular arc around a centre.

#include "engine/core/math.h"

#include <cstdint>
#include <vector>

namespace TOOLS {

// The collider's serialised fields that shape its arc, with their defaults.
struct ArcShape {
    engine::Vec2 centerPoint{};
    float radius = 0.0f;
    // Degrees, counter-clockwise from the local +x axis.
    float startAngle = 0.0f;
    // Degrees swept from the start angle; negative values sweep clockwise.
    float angleRange = 1.0f;
    // The number of segments.
    std::int32_t precision = 2;
};

// precision + 1 points, point i at startAngle + i * angleRange / precision degrees and radius
// from the centre; a precision of 0 or less gives the start point alone.
std::vector<engine::Vec2> ArcPoints(const ArcShape& arc);

} // namespace TOOLS
