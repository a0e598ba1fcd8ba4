#include "engine/backend/headless_backend.h"

#include "engine/backend/play_area.h"
#include "engine/render/renderer.h"

namespace engine {

HeadlessBackend::HeadlessBackend(PixelSize output, bool render) {
    const PixelRect area = FitPlayArea(output, PlayAreaShape::For(output));
    screen_ = {static_cast<int>(area.w), static_cast<int>(area.h)};
    if (render) {
        renderer_ = Renderer::Offscreen(output);
        if (renderer_) {
            renderer_->SetViewport(area);
        }
    }
}

HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::Present() {
    return renderer_ != nullptr && renderer_->Present();
}

} // namespace engine
