#pragma once
// Shapes the edge collider of its object as a circular arc: DrawCollider replaces the collider's
// points with `precision` segments around `centerPoint`, from `startAngle` over `angleRange`
// degrees (counter-clockwise from local +x; negative ranges run clockwise). The points live in the
// edge collider, so they are saved with it; nothing redraws them on its own. Needs an edge
// collider on its object (added in Awake when missing); one per object.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/edge_collider_2d.h"

#include <cstdint>

namespace TOOLS {

class ArcEdgeCollider2D : public engine::Component {
    ENGINE_COMPONENT(ArcEdgeCollider2D, "TOOLS.ArcEdgeCollider2D", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<ArcEdgeCollider2D>& t);

    engine::Vec2 centerPoint{};
    float radius = 0.0f;
    float startAngle = 0.0f;
    float angleRange = 1.0f;
    std::int32_t precision = 2;

    void DrawCollider();

protected:
    // Adds the edge collider this component needs; a second arc on the same object removes itself
    // with a warning.
    void Awake() override;

private:
    engine::Ref<engine::EdgeCollider2D> edgeCollider; // found on first use
};

} // namespace TOOLS
