#include "engine/physics/box_collider_2d.h"

#include "engine/physics/shape_2d.h"

#include <cmath>

namespace engine {

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) {
    t.Field("size", &BoxCollider2D::size);
}

Vec2 BoxCollider2D::HalfSize() const {
    // A negative size counts as its magnitude: (-2, 4) gives (1, 2).
    return {std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f};
}

bool BoxCollider2D::OverlapPoint(Vec2 worldPoint) const {
    const std::optional<Affine2> toLocal = Affine2::FromWorld(transform()).Inverse();
    return toLocal && Shape2D::BoxContains(offset, HalfSize(), toLocal->Point(worldPoint));
}

std::optional<float> BoxCollider2D::CastRay(Vec2 origin, Vec2 direction, float maxDistance) const {
    // The map is affine, so the ray's parameter is the same in local space: no rescaling needed.
    const std::optional<Affine2> toLocal = Affine2::FromWorld(transform()).Inverse();
    // Without an inverse the ray cannot be mapped, so it misses; OverlapPoint likewise returns
    // false.
    if (!toLocal) {
        return std::nullopt;
    }
    return Shape2D::RayBox(offset, HalfSize(), toLocal->Point(origin), toLocal->Direction(direction),
                           maxDistance);
}

} // namespace engine
