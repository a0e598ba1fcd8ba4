#pragma once
// A polyline collider: `points` (local space, shifted by `offset`), each segment thickened by
// `edgeRadius`. The points are scene data and may be replaced by code at any time. A single point
// is a circle of the edge radius; no points is no shape.

#include "engine/physics/collider_2d.h"

#include <vector>

namespace engine {

class EdgeCollider2D : public Collider2D {
    ENGINE_COMPONENT(EdgeCollider2D, "engine.EdgeCollider2D", Collider2D)
public:
    static void Reflect(TypeBuilder<EdgeCollider2D>& t);

    std::vector<Vec2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    float edgeRadius = 0.0f;

    int pointCount() const { return static_cast<int>(points.size()); }

    bool OverlapPoint(Vec2 worldPoint) const override;
    std::optional<float> CastRay(Vec2 origin, Vec2 direction, float maxDistance) const override;

private:
    struct WorldShape {
        std::vector<Vec2> points;
        float radius = 0.0f;
    };
    WorldShape ToWorld() const;
};

} // namespace engine
