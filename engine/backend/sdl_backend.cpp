#include "engine/backend/sdl_backend.h"

#include "engine/core/application.h"
#include "engine/input/input.h"

namespace engine {

std::unique_ptr<SdlBackend> SdlBackend::Create(const WindowOptions& options, RendererKind kind) {
    std::unique_ptr<SdlWindow> window = SdlWindow::Create(options);
    if (!window) {
        return nullptr;
    }
    std::unique_ptr<Renderer> renderer = Renderer::ForWindow(window->Handle(), kind);
    if (!renderer) {
        return nullptr;
    }
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(window), std::move(renderer)));
}

SdlBackend::SdlBackend(std::unique_ptr<SdlWindow> window, std::unique_ptr<Renderer> renderer)
    : window_(std::move(window)), renderer_(std::move(renderer)) {
}

// The renderer goes before the window it draws on.
SdlBackend::~SdlBackend() {
    renderer_.reset();
}

bool SdlBackend::PumpEvents() {
    PlatformEvents events = PumpSdlEvents(translator_, *window_);
    Input::QueuePlatformEvents(events, ScreenSize().height);
    if (events.focused) {
        Application::SetFocused(*events.focused);
    }
    return !events.quit;
}

PixelSize SdlBackend::ScreenSize() const {
    return window_->DrawableSize();
}

void SdlBackend::Present() {
    renderer_->Present();
}

} // namespace engine
