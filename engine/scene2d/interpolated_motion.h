#pragma once
// InterpolatedMotion: its object is drawn where it would be between the last two physics steps, so
// that something moved on the physics step (50 per second) moves by a like amount in every drawn
// frame (60 per second) instead of standing still in one frame of six. Only the picture changes:
// the object's position, read by any code in any hook, stays the one the physics steps left, and
// the picture is one step behind it at most. A move made outside the physics steps (a jump, a
// slide that starts at a new place) is drawn at once, without easing.
//
// The motion is taken relative to the parent (local position), which must not move meanwhile.
// Install() once per world (World::Reset forgets its systems), before the render system.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class InterpolatedMotion : public Component {
    ENGINE_COMPONENT(InterpolatedMotion, "engine.InterpolatedMotion", Component)
public:
    static void Reflect(TypeBuilder<InterpolatedMotion>& t);

    static void Install();

    // The local position drawn at this fraction of a step after the last one.
    Vec3 DrawnLocalPosition(float fraction) const;

    // The system's hooks.
    void RememberBeforeStep();
    void RememberAfterStep();
    void MoveForDrawing(float fraction);
    void MoveBack();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec3 beforeStep_{};
    Vec3 afterStep_{};
    bool stepped_ = false;
    Vec3 held_{};
    bool moved_ = false;
};

} // namespace engine
