/*
 * Maps between world units and screen pixels by a scale and an offset from the camera's position.
 * Both conversions take their scale from PixelsPerUnit, so in x and y they undo each other, and
 * they follow a change of Screen's size at once.
 */
#include "engine/scene2d/camera.h"

#include "engine/core/game_object.h"
#include "engine/scene2d/screen.h"

#include <algorithm>

namespace engine {

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::main() {
    for (GameObject* object : GameObject::FindGameObjectsWithTag("MainCamera")) {
        for (Camera* camera : object->GetComponents<Camera>()) {
            if (camera->IsActiveAndEnabled()) {
                return camera;
            }
        }
    }
    return nullptr;
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

float Camera::PixelsPerUnit() const {
    constexpr float kSmallestSize = 1e-6f;
    // The screen's height spans twice orthographicSize: 1280 pixels at size 5 give 128 pixels per
    // unit. The lower bound keeps a zero or negative size from dividing by zero or flipping the
    // view.
    return static_cast<float>(Screen::height()) / (2.0f * std::max(orthographicSize, kSmallestSize));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec3 eye = transform().position();
    const float ppu = PixelsPerUnit();
    return {eye.x + (screen.x - static_cast<float>(Screen::width()) * 0.5f) / ppu,
            eye.y + (screen.y - static_cast<float>(Screen::height()) * 0.5f) / ppu, eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 eye = transform().position();
    const float ppu = PixelsPerUnit();
    return {(world.x - eye.x) * ppu + static_cast<float>(Screen::width()) * 0.5f,
            (world.y - eye.y) * ppu + static_cast<float>(Screen::height()) * 0.5f, world.z - eye.z};
}

ENGINE_REGISTER_TYPE(engine::Camera)

} // namespace engine
