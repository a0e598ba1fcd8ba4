#pragma once
// The SDL2 backend of the desktop player.
//
// Implemented:
//   - the portrait window of sdl_window.h and a renderer for it (software by default, or the GPU one)
//   - the game's screen is the window's phone-shaped play area (play_area.h): its shape chosen from
//     the window at start, scaled and centred in the window, with bars where the window is wider
//     or taller; resizing and fullscreen only rescale it
//   - mouse and touch-screen input as the engine's pointers (sdl_events.h), in the play area's
//     pixels, queued for the touch list
//   - keys and the mouse wheel, queued for the frame's key state and wheel list; F11 toggles
//     fullscreen
//   - the window's focus, as Application::isFocused; its title, as Application::title
//   - quit requests (closing the window)
//   - typed text (text input events) and the system clipboard (clipboard.h)
//   - waiting for events, woken by WakeMainLoop from any thread; an exposed, restored or
//     resized window is drawn again whole
//   - while the window is being resized (until kResizeSettleSeconds after the last size change),
//     the renderer keeps the decoded pixels of the images it scales (Renderer::KeepSourcePixels),
//     so that each new size is scaled from them instead of decoding every image again
//   - what its frames cost (frame_stats.h), logged as an info line when it closes
// Missing:
//   - audio, which the audio system opens

#include "engine/backend/backend.h"
#include "engine/backend/frame_stats.h"
#include "engine/backend/play_area.h"
#include "engine/backend/sdl_events.h"
#include "engine/backend/sdl_window.h"
#include "engine/render/renderer.h"

#include <chrono>
#include <memory>
#include <optional>

namespace engine {

class SdlBackend : public Backend {
public:
    // Null (after an error line) when no window can be opened, e.g. without a display.
    static std::unique_ptr<SdlBackend> Create(const WindowOptions& options, RendererKind kind);
    ~SdlBackend() override;

    // A resize this long after the last one is the start of another.
    static constexpr double kResizeSettleSeconds = 1.0;

    bool IsHeadless() const override { return false; }
    PumpedEvents PumpEvents() override;
    void WaitForEvents(std::optional<std::chrono::nanoseconds> timeout) override;
    // The play area's size.
    PixelSize ScreenSize() const override;
    Renderer* GetRenderer() override { return renderer_.get(); }
    bool Present() override;

private:
    SdlBackend(std::unique_ptr<SdlWindow> window, std::unique_ptr<Renderer> renderer, PlayAreaShape shape);
    // Where the play area lies in the window's drawable pixels now.
    PixelRect PlayArea() const;
    // Gives up the pixels kept for a resize once the size has settled.
    void SettleResize();
    void WaitForEventsAtMost(std::optional<std::chrono::nanoseconds> timeout);

    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<Renderer> renderer_;
    PlayAreaShape shape_;
    SdlEventTranslator translator_;
    // When the pixels kept for the last resize go; none while none are kept.
    std::optional<std::chrono::steady_clock::time_point> resizeSettles_;
    FrameStats stats_;
    // When the last frame was presented, or was not.
    double lastCpu_ = FrameStats::ThreadCpuSeconds();
    double lastWall_ = FrameStats::WallSeconds();
};

} // namespace engine
