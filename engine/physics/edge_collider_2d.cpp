#include "engine/physics/edge_collider_2d.h"

#include "engine/physics/shape_2d.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A line has no width; points this close to it (in world units) still touch it.
constexpr float kEdgeSkin = 1e-4f;

} // namespace

void EdgeCollider2D::Reflect(TypeBuilder<EdgeCollider2D>& t) {
    t.Field("points", &EdgeCollider2D::points).Field("edgeRadius", &EdgeCollider2D::edgeRadius);
}

// An edgeRadius of -0.5 with a larger scale of 3 gives a radius of 1.5; an edgeRadius of 0 gives
// kEdgeSkin.
EdgeCollider2D::WorldShape EdgeCollider2D::ToWorld() const {
    const Affine2 toWorld = Affine2::FromWorld(transform());
    WorldShape shape;
    shape.points.reserve(points.size());
    for (Vec2 point : points) {
        shape.points.push_back(toWorld.Point(point + offset));
    }
    // The radius grows with the object's larger scale, so the edge stays round.
    shape.radius = std::max(std::abs(edgeRadius) * toWorld.MaxAxisScale(), kEdgeSkin);
    return shape;
}

bool EdgeCollider2D::OverlapPoint(Vec2 worldPoint) const {
    const WorldShape shape = ToWorld();
    if (shape.points.size() == 1) {
        return (worldPoint - shape.points[0]).Length() <= shape.radius;
    }
    for (std::size_t i = 1; i < shape.points.size(); ++i) {
        if (Shape2D::SegmentDistance(worldPoint, shape.points[i - 1], shape.points[i]) <= shape.radius) {
            return true;
        }
    }
    return false;
}

std::optional<float> EdgeCollider2D::CastRay(Vec2 origin, Vec2 direction, float maxDistance) const {
    const WorldShape shape = ToWorld();
    std::optional<float> best;
    auto consider = [&](Vec2 a, Vec2 b) {
        const std::optional<float> t =
            Shape2D::RayCapsule(a, b, shape.radius, origin, direction, maxDistance);
        // Segments come in chain order, not ray order, so all are tried: hits at 5 and then 3 give
        // 3.
        if (t && (!best || *t < *best)) {
            best = t;
        }
    };
    if (shape.points.size() == 1) {
        // The loop below needs two points, so a lone one is cast as a capsule of zero length.
        consider(shape.points[0], shape.points[0]);
    }
    for (std::size_t i = 1; i < shape.points.size(); ++i) {
        consider(shape.points[i - 1], shape.points[i]);
    }
    return best;
}

} // namespace engine
