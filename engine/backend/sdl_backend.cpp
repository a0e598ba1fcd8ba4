#include "engine/backend/sdl_backend.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/main_loop_wake.h"
#include "engine/input/clipboard.h"
#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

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
    // A window asked to be fullscreen may not be so yet: its shape is the display's.
    const PlayAreaShape shape =
        PlayAreaShape::For(options.fullscreen && window->DisplaySize().width > 0 ? window->DisplaySize()
                                                                                 : window->DrawableSize());
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(window), std::move(renderer), shape));
}

SdlBackend::SdlBackend(std::unique_ptr<SdlWindow> window, std::unique_ptr<Renderer> renderer,
                       PlayAreaShape shape)
    : window_(std::move(window)), renderer_(std::move(renderer)), shape_(shape) {
    renderer_->SetViewport(PlayArea());
    // An event of its own in SDL's queue, which SDL lets any thread push and which ends a wait.
    const Uint32 registered = SDL_RegisterEvents(1);
    const Uint32 wake = registered != static_cast<Uint32>(-1) ? registered : Uint32{SDL_USEREVENT};
    SetMainLoopWaker([wake] {
        SDL_Event event{};
        event.type = wake;
        SDL_PushEvent(&event);
    });
    Clipboard::Install({.set = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); },
                        .get =
                            [] {
                                char* text = SDL_GetClipboardText();
                                std::string copy = text != nullptr ? text : "";
                                SDL_free(text);
                                return copy;
                            }});
}

// The renderer goes before the window it draws on.
SdlBackend::~SdlBackend() {
    Log::Info(stats_.Summary());
    SetMainLoopWaker({});
    Clipboard::Install({});
    renderer_.reset();
}

PixelRect SdlBackend::PlayArea() const {
    return FitPlayArea(window_->DrawableSize(), shape_);
}

PumpedEvents SdlBackend::PumpEvents() {
    // F11 went down in the frame just run, from the keyboard or a script.
    if (Input::GetKeyDown(Key::F11)) {
        window_->SetFullscreen(!window_->IsFullscreen());
    }
    window_->FollowHost();
    PlatformEvents events = PumpSdlEvents(translator_, *window_);
    window_->SetTitle(Application::title());
    // The game's screen is the play area: input counts from its corner, drawing fills it.
    const PixelRect area = PlayArea();
    renderer_->SetViewport(area);
    for (PointerEvent& pointer : events.pointers) {
        pointer.position = {pointer.position.x - area.x, pointer.position.y - area.y};
    }
    for (WheelEvent& wheel : events.wheels) {
        wheel.position = {wheel.position.x - area.x, wheel.position.y - area.y};
    }
    Input::QueuePlatformEvents(events, ScreenSize().height);
    if (events.focused) {
        Application::SetFocused(*events.focused);
    }
    if (events.redraw) {
        renderer_->Invalidate();
    }
    if (events.resized) {
        renderer_->KeepSourcePixels(true);
        resizeSettles_ = std::chrono::steady_clock::now() +
                         std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(kResizeSettleSeconds));
    }
    SettleResize();
    return {.quit = events.quit, .any = events.any};
}

void SdlBackend::SettleResize() {
    if (resizeSettles_ && std::chrono::steady_clock::now() >= *resizeSettles_) {
        renderer_->KeepSourcePixels(false);
        resizeSettles_.reset();
    }
}

void SdlBackend::WaitForEvents(std::optional<std::chrono::nanoseconds> timeout) {
    // A wait ends when the kept pixels are due to go, which needs no frame.
    if (resizeSettles_) {
        const auto settles =
            std::chrono::ceil<std::chrono::nanoseconds>(*resizeSettles_ - std::chrono::steady_clock::now());
        WaitForEventsAtMost(timeout ? std::min(*timeout, settles) : settles);
        SettleResize();
        return;
    }
    WaitForEventsAtMost(timeout);
}

void SdlBackend::WaitForEventsAtMost(std::optional<std::chrono::nanoseconds> timeout) {
    if (!timeout) {
        SDL_WaitEvent(nullptr);
        return;
    }
    // Whole milliseconds, rounded up: a wait never ends before the time it was given.
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(*timeout).count();
    if (milliseconds > 0) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<std::int64_t>(milliseconds, INT_MAX)));
    }
}

PixelSize SdlBackend::ScreenSize() const {
    const PixelRect area = PlayArea();
    return {static_cast<int>(area.w), static_cast<int>(area.h)};
}

bool SdlBackend::Present() {
    const bool presented = renderer_->Present();
    const double cpu = FrameStats::ThreadCpuSeconds();
    const double wall = FrameStats::WallSeconds();
    stats_.Add({.presented = presented,
                .pixels = renderer_->PresentedPixels(),
                .cpuSeconds = cpu - lastCpu_,
                .wallSeconds = wall - lastWall_});
    lastCpu_ = cpu;
    lastWall_ = wall;
    return presented;
}

} // namespace engine
