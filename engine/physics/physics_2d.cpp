/*
 * Answers point and ray queries by walking Collider2D::Enabled() in order and leaving the shape
 * test to each collider. Counts filters the list for both queries, and a ray without a usable
 * direction or length falls back to the point query. No state is kept between calls.
 */
#include "engine/physics/physics_2d.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"

#include <cmath>
#include <optional>

namespace engine::Physics2D {
namespace {

// Destroyed colliders stay enabled until the end of the frame, but no longer count.
bool Counts(const Collider2D& collider, int layerMask) {
    if (!collider.IsAlive()) {
        return false;
    }
    const int layer = collider.gameObject().layer();
    // The range check comes first because shifting an int by a negative amount or by 32 is
    // undefined.
    return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0;
}

} // namespace

Collider2D* OverlapPoint(Vec2 point, int layerMask) {
    for (Collider2D* collider : Collider2D::Enabled()) {
        if (Counts(*collider, layerMask) && collider->OverlapPoint(point)) {
            return collider;
        }
    }
    return nullptr;
}

RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    const float length = direction.Length();
    // Written as a negation so that a NaN distance also takes this branch.
    if (!(distance > 0.0f) || length == 0.0f || !std::isfinite(length)) {
        Collider2D* under = OverlapPoint(origin, layerMask);
        return {.collider = under, .point = origin, .distance = 0.0f};
    }
    // With a unit direction, t measures world distance and can be compared with `distance`.
    const Vec2 unit = direction * (1.0f / length);
    RaycastHit2D best;
    std::optional<float> bestDistance;
    for (Collider2D* collider : Collider2D::Enabled()) {
        if (!Counts(*collider, layerMask)) {
            continue;
        }
        const std::optional<float> t = collider->CastRay(origin, unit, distance);
        if (t && (!bestDistance || *t < *bestDistance)) {
            bestDistance = t;
            best = {.collider = collider, .point = origin + unit * *t, .distance = *t};
        }
    }
    return best;
}

} // namespace engine::Physics2D
