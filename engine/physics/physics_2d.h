#pragma once
// 2D physics queries over the colliders that count (enabled, on active objects).

#include "engine/core/math.h"

#include <limits>

namespace engine {

class Collider2D;

struct RaycastHit2D {
    // Null when nothing was hit.
    Collider2D* collider = nullptr;
    Vec2 point{};
    float distance = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
};

namespace Physics2D {

// Every layer but "Ignore Raycast" (2).
inline constexpr int DefaultRaycastLayers = ~(1 << 2);
inline constexpr int AllLayers = ~0;

// The first collider on a layer of `layerMask` met by the ray from `origin` along `direction`
// within `distance`; a ray starting inside a collider hits it at distance 0. A zero direction or a
// distance of 0 or less asks only what lies under `origin`. Of colliders hit at the same distance
// the one enabled first wins.
RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                     int layerMask = DefaultRaycastLayers);
// The first collider on a layer of `layerMask` under the point; null if none.
Collider2D* OverlapPoint(Vec2 point, int layerMask = DefaultRaycastLayers);

} // namespace Physics2D

} // namespace engine
