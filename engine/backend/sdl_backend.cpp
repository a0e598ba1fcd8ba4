#include "engine/backend/sdl_backend.h"

#include "engine/core/application.h"
#include "engine/core/main_loop_wake.h"
#include "engine/input/input.h"

#include <SDL.h>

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
    // An event of its own in SDL's queue, which SDL lets any thread push and which ends a wait.
    const Uint32 registered = SDL_RegisterEvents(1);
    const Uint32 wake = registered != static_cast<Uint32>(-1) ? registered : Uint32{SDL_USEREVENT};
    SetMainLoopWaker([wake] {
        SDL_Event event{};
        event.type = wake;
        SDL_PushEvent(&event);
    });
}

// The renderer goes before the window it draws on.
SdlBackend::~SdlBackend() {
    SetMainLoopWaker({});
    renderer_.reset();
}

PumpedEvents SdlBackend::PumpEvents() {
    PlatformEvents events = PumpSdlEvents(translator_, *window_);
    Input::QueuePlatformEvents(events, ScreenSize().height);
    if (events.focused) {
        Application::SetFocused(*events.focused);
    }
    if (events.redraw) {
        renderer_->Invalidate();
    }
    return {.quit = events.quit, .any = events.any};
}

void SdlBackend::WaitForEvents() {
    SDL_WaitEvent(nullptr);
}

PixelSize SdlBackend::ScreenSize() const {
    return window_->DrawableSize();
}

bool SdlBackend::Present() {
    return renderer_->Present();
}

} // namespace engine
