#pragma once
// The SDL2 backend of the desktop player.
//
// Implemented:
//   - the portrait window of sdl_window.h and a renderer for it (software by default, or the GPU one)
//   - mouse and touch-screen input as the engine's pointers (sdl_events.h), queued for the touch list
//   - keys and the mouse wheel, queued for the frame's key state and wheel list
//   - the window's focus, as Application::isFocused
//   - window resizes: the screen size follows the drawable size
//   - quit requests (closing the window)
//   - waiting for events, woken by WakeMainLoop from any thread; an exposed, restored or
//     resized window is drawn again whole
// Missing:
//   - fullscreen; audio is opened by the audio system, not here

#include "engine/backend/backend.h"
#include "engine/backend/sdl_events.h"
#include "engine/backend/sdl_window.h"
#include "engine/render/renderer.h"

#include <memory>

namespace engine {

class SdlBackend : public Backend {
public:
    // Null (after an error line) when no window can be opened, e.g. without a display.
    static std::unique_ptr<SdlBackend> Create(const WindowOptions& options, RendererKind kind);
    ~SdlBackend() override;

    bool IsHeadless() const override { return false; }
    PumpedEvents PumpEvents() override;
    void WaitForEvents() override;
    PixelSize ScreenSize() const override;
    Renderer* GetRenderer() override { return renderer_.get(); }
    bool Present() override;

private:
    SdlBackend(std::unique_ptr<SdlWindow> window, std::unique_ptr<Renderer> renderer);

    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<Renderer> renderer_;
    SdlEventTranslator translator_;
};

} // namespace engine
