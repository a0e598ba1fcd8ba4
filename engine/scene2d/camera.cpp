#include "engine/scene2d/camera.h"

#include "engine/core/game_object.h"
#include "engine/scene2d/screen.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace engine {

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor);
}

namespace {

constexpr std::string_view kMainCameraTag = "MainCamera";

std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

Camera* Camera::main() {
    Camera* first = nullptr;
    int tagged = 0;
    for (Camera* camera : EnabledCameras()) {
        if (camera->IsActiveAndEnabled() && camera->gameObject().tag() == kMainCameraTag) {
            first = first != nullptr ? first : camera;
            ++tagged;
        }
    }
    if (tagged <= 1) {
        return first;
    }
    // More than one: the first in scene order.
    for (GameObject* object : GameObject::FindGameObjectsWithTag(kMainCameraTag)) {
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

} // namespace engine
