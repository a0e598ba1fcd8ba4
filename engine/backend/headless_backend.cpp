#include "engine/backend/headless_backend.h"

#include "engine/render/renderer.h"

namespace engine {

HeadlessBackend::HeadlessBackend(PixelSize screen, bool render) : screen_(screen) {
    if (render) {
        renderer_ = Renderer::Offscreen(screen);
    }
}

HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::Present() {
    return renderer_ != nullptr && renderer_->Present();
}

} // namespace engine
