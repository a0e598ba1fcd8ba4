#include "framework/adapt/orthographic_camera_adapter.h"

#include "engine/core/game_object.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/screen.h"
#include "framework/adapt/camera_fit_math.h"

namespace TOOLS {

void OrthographicCameraAdapter::Reflect(engine::TypeBuilder<OrthographicCameraAdapter>& t) {
    t.Field("designWidth", &OrthographicCameraAdapter::designWidth)
        .Field("designHeight", &OrthographicCameraAdapter::designHeight);
}

void OrthographicCameraAdapter::Adapt() {
    auto* camera = gameObject().GetComponent<engine::Camera>();
    if (camera == nullptr || !camera->orthographic) {
        return;
    }
    // The result overwrites its own input, so a second call would fit again: 5 becomes 5.625, then
    // about 6.33 on a 1080x2400 screen.
    camera->orthographicSize = FitOrthographicSize(camera->orthographicSize, {designWidth, designHeight},
                                                   {engine::Screen::width(), engine::Screen::height()});
}

} // namespace TOOLS
