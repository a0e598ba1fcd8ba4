#pragma once
// Camera: an orthographic view of the 2D world. It looks along -z at its position (rotation is
// not applied) and shows orthographicSize world units from the centre to the top edge of the
// screen; the width follows the screen's aspect. Screen points are in pixels from the bottom-left
// corner, y up, with z the distance in front of the camera.
//
// Perspective projection is not implemented: `orthographic` is kept for code that checks it, and
// the view is orthographic either way.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Component {
    ENGINE_COMPONENT(Camera, "engine.Camera", Component)
public:
    static void Reflect(TypeBuilder<Camera>& t);

    bool orthographic = true;
    float orthographicSize = 5.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

    // The first active, enabled camera on an object tagged "MainCamera"; null when there is none.
    static Camera* main();

    // Screen width over height.
    float aspect() const;
    // Screen pixels per world unit (orthographic sizes below a tiny positive one count as it).
    float PixelsPerUnit() const;

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;

protected:
    // Enabled cameras are listed, so that main() (asked for by every world-space graphic drawn)
    // need not search the scene.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
