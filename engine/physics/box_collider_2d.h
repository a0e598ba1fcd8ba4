#pragma once
// A rectangle collider: `size` around `offset` in the object's local space, turned, scaled and
// moved with the object's transform.

#include "engine/physics/collider_2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
    ENGINE_COMPONENT(BoxCollider2D, "engine.BoxCollider2D", Collider2D)
public:
    static void Reflect(TypeBuilder<BoxCollider2D>& t);

    Vec2 size{1.0f, 1.0f};

    bool OverlapPoint(Vec2 worldPoint) const override;
    std::optional<float> CastRay(Vec2 origin, Vec2 direction, float maxDistance) const override;

private:
    Vec2 HalfSize() const;
};

} // namespace engine
