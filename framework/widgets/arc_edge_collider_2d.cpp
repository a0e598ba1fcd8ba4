#include "framework/widgets/arc_edge_collider_2d.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/widgets/arc_points.h"

namespace TOOLS {

void ArcEdgeCollider2D::Reflect(engine::TypeBuilder<ArcEdgeCollider2D>& t) {
    t.Field("centerPoint", &ArcEdgeCollider2D::centerPoint)
        .Field("radius", &ArcEdgeCollider2D::radius)
        .Field("startAngle", &ArcEdgeCollider2D::startAngle)
        .Field("angleRange", &ArcEdgeCollider2D::angleRange)
        .Field("precision", &ArcEdgeCollider2D::precision)
        .Method("DrawCollider", &ArcEdgeCollider2D::DrawCollider);
}

void ArcEdgeCollider2D::Awake() {
    // The first arc in the object's list stays. The return after Destroy keeps a duplicate from
    // going on to add a collider.
    if (gameObject().GetComponents<ArcEdgeCollider2D>().front() != this) {
        engine::Log::Warning("ArcEdgeCollider2D: \"" + gameObject().Name() + "\" has one already");
        engine::Destroy(*this);
        return;
    }
    if (gameObject().GetComponent<engine::EdgeCollider2D>() == nullptr) {
        gameObject().AddComponent<engine::EdgeCollider2D>();
    }
}

void ArcEdgeCollider2D::DrawCollider() {
    // The lookup happens here whenever the handle is empty, so drawing does not depend on Awake
    // having stored anything.
    if (!edgeCollider) {
        edgeCollider =
            engine::Ref<engine::EdgeCollider2D>(gameObject().GetComponent<engine::EdgeCollider2D>());
    }
    engine::EdgeCollider2D* collider = edgeCollider.Lock();
    if (collider == nullptr) {
        engine::Log::Warning("ArcEdgeCollider2D: \"" + gameObject().Name() + "\" has no edge collider");
        return;
    }
    collider->points = ArcPoints({.centerPoint = centerPoint,
                                  .radius = radius,
                                  .startAngle = startAngle,
                                  .angleRange = angleRange,
                                  .precision = precision});
}

} // namespace TOOLS
