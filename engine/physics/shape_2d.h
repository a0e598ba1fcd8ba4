#pragma once
// Plain 2D geometry for the colliders: the placement of a collider in the world as a 2D affine
// map, and the point and ray tests of boxes and capsules (an edge segment with a radius).

#include "engine/core/math.h"

#include <optional>

namespace engine {

class Transform;

// x' = a x + b y + tx, y' = c x + d y + ty: the xy part of a transform's world matrix.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static Affine2 FromWorld(const Transform& transform);
    Vec2 Point(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Vec2 Direction(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    // None when the map flattens the plane (a zero scale).
    std::optional<Affine2> Inverse() const;
    // The larger stretch of the two local axes.
    float MaxAxisScale() const;
};

namespace Shape2D {

float Dot(Vec2 u, Vec2 v);
float Cross(Vec2 u, Vec2 v);

// The box is axis-aligned around `center` with half extents `half`; edges count as inside.
bool BoxContains(Vec2 center, Vec2 half, Vec2 point);
// The smallest t in [0, maxT] at which origin + t·direction lies in the box (0 when it starts
// inside); direction need not be of unit length.
std::optional<float> RayBox(Vec2 center, Vec2 half, Vec2 origin, Vec2 direction, float maxT);

float SegmentDistance(Vec2 point, Vec2 a, Vec2 b);
// The same for the capsule of points within `radius` of segment ab; direction of unit length.
std::optional<float> RayCapsule(Vec2 a, Vec2 b, float radius, Vec2 origin, Vec2 direction, float maxT);

} // namespace Shape2D

} // namespace engine
