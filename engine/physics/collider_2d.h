#pragma once
// Base of the 2D colliders. A collider takes part in ray casts while it is enabled on an active
// object: it joins the list of live colliders in OnEnable and leaves it in OnDisable.

#include "engine/core/component.h"
#include "engine/core/math.h"

#include <optional>
#include <vector>

namespace engine {

class Collider2D : public Component {
    ENGINE_COMPONENT(Collider2D, "engine.Collider2D", Component)
public:
    static void Reflect(TypeBuilder<Collider2D>& t);

    // Shifts the shape in the object's local space.
    Vec2 offset{};

    // Whether the world point lies on the shape (edges included).
    virtual bool OverlapPoint(Vec2 worldPoint) const = 0;
    // The distance along the ray at which it first meets the shape, within maxDistance; 0 when
    // the origin lies on the shape. `direction` is of unit length.
    virtual std::optional<float> CastRay(Vec2 origin, Vec2 direction, float maxDistance) const = 0;

    // Every collider that counts now, in the order they were enabled.
    static const std::vector<Collider2D*>& Enabled();

protected:
    Collider2D() = default;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
