/*
 * Does the plane geometry behind the colliders: affine maps taken from a transform, and
 * containment, distance and ray tests. RayCapsule is built from the smaller pieces:
 * SegmentDistance settles rays that start inside, then RayCircle and RaySegment find the nearest
 * crossing of the outline. The functions keep no state, and a ray that misses yields nullopt.
 */
#include "engine/physics/shape_2d.h"

#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

Affine2 Affine2::FromWorld(const Transform& transform) {
    const Affine3 m = transform.LocalToWorld();
    return {.a = m.m[0][0], .b = m.m[0][1], .c = m.m[1][0], .d = m.m[1][1], .tx = m.m[0][3], .ty = m.m[1][3]};
}

std::optional<Affine2> Affine2::Inverse() const {
    const float det = a * d - b * c;
    if (det == 0.0f || !std::isfinite(det)) {
        return std::nullopt;
    }
    const float inv = 1.0f / det;
    Affine2 out{.a = d * inv, .b = -b * inv, .c = -c * inv, .d = a * inv};
    // Undoing x' = Mx + t gives x = inv(M)x' - inv(M)t, so the new translation uses the inverted
    // terms already in `out`.
    out.tx = -(out.a * tx + out.b * ty);
    out.ty = -(out.c * tx + out.d * ty);
    return out;
}

float Affine2::MaxAxisScale() const {
    // The columns (a, c) and (b, d) are where the local unit axes land; (3, 4) and (0, 1) have
    // lengths 5 and 1, so the result is 5.
    return std::max(std::hypot(a, c), std::hypot(b, d));
}

namespace Shape2D {
namespace {

// Takes the nearer root of the quadratic, whose leading term is 1 because direction has unit
// length. Center (5, 0), radius 1, origin (0, 0) and direction (1, 0) give b = -5, c = 24, disc =
// 1 and t = 4.
std::optional<float> RayCircle(Vec2 center, float radius, Vec2 origin, Vec2 direction) {
    const Vec2 fromCenter = origin - center;
    const float b = Dot(fromCenter, direction);
    const float c = Dot(fromCenter, fromCenter) - radius * radius;
    const float disc = b * b - c;
    if (disc < 0.0f) {
        return std::nullopt;
    }
    const float t = -b - std::sqrt(disc);
    if (t < 0.0f) {
        return std::nullopt; // the origin lies outside, so both crossings are behind it
    }
    return t;
}

std::optional<float> RaySegment(Vec2 p, Vec2 q, Vec2 origin, Vec2 direction) {
    const Vec2 edge = q - p;
    const float denom = Cross(direction, edge);
    if (std::abs(denom) < 1e-12f) {
        return std::nullopt; // parallel: the capsule's round ends take such rays
    }
    const Vec2 toP = p - origin;
    // Solves origin + t·direction = p + u·edge; crossing both sides with one vector removes the
    // other unknown.
    const float t = Cross(toP, edge) / denom;
    const float u = Cross(toP, direction) / denom;
    if (t < 0.0f || u < 0.0f || u > 1.0f) {
        return std::nullopt;
    }
    return t;
}

} // namespace

float Dot(Vec2 u, Vec2 v) {
    return u.x * v.x + u.y * v.y;
}

float Cross(Vec2 u, Vec2 v) {
    return u.x * v.y - u.y * v.x;
}

bool BoxContains(Vec2 center, Vec2 half, Vec2 point) {
    return std::abs(point.x - center.x) <= half.x && std::abs(point.y - center.y) <= half.y;
}

std::optional<float> RayBox(Vec2 center, Vec2 half, Vec2 origin, Vec2 direction, float maxT) {
    float enter = 0.0f;
    float leave = maxT;
    const float o[2] = {origin.x - center.x, origin.y - center.y};
    const float d[2] = {direction.x, direction.y};
    const float h[2] = {half.x, half.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0.0f) {
            if (std::abs(o[axis]) > h[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float t1 = (-h[axis] - o[axis]) / d[axis];
        float t2 = (h[axis] - o[axis]) / d[axis];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        // The ray is in the box while it lies between both pairs of sides, so the intervals are
        // intersected. On one axis, o = -3, h = 1 and d = 2 give t from 1 to 2.
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) {
            return std::nullopt;
        }
    }
    return enter;
}

float SegmentDistance(Vec2 point, Vec2 a, Vec2 b) {
    const Vec2 edge = b - a;
    const float lengthSq = Dot(edge, edge);
    // A segment of zero length is treated as the point a.
    float u = lengthSq > 0.0f ? Dot(point - a, edge) / lengthSq : 0.0f;
    u = std::clamp(u, 0.0f, 1.0f);
    return (point - (a + edge * u)).Length();
}

std::optional<float> RayCapsule(Vec2 a, Vec2 b, float radius, Vec2 origin, Vec2 direction, float maxT) {
    // RayCircle needs an origin outside its circle, which this early return ensures.
    if (SegmentDistance(origin, a, b) <= radius) {
        return 0.0f;
    }
    std::optional<float> best;
    auto consider = [&](std::optional<float> t) {
        if (t && *t <= maxT && (!best || *t < *best)) {
            best = t;
        }
    };
    consider(RayCircle(a, radius, origin, direction));
    consider(RayCircle(b, radius, origin, direction));
    const Vec2 edge = b - a;
    const float length = edge.Length();
    if (length > 0.0f) {
        const Vec2 normal{-edge.y / length * radius, edge.x / length * radius};
        consider(RaySegment(a + normal, b + normal, origin, direction));
        consider(RaySegment(a - normal, b - normal, origin, direction));
    }
    return best;
}

} // namespace Shape2D

} // namespace engine
