#pragma once
// What the frame loop needs of a platform: events, waiting for them, the screen, a renderer and
// presenting a frame. Two backends exist: the SDL2 window for play and the headless one for tests
// and automation.

#include "engine/render/pixel_types.h"

#include <chrono>
#include <optional>

namespace engine {

class Renderer;

// What a round of the platform's events asked of the frame loop.
struct PumpedEvents {
    // The player asked to quit.
    bool quit = false;
    // Anything came at all (input, a window change, a wake-up): the frame after it must run.
    bool any = false;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Headless runs advance exactly 1/60 s per frame and never sleep or wait.
    virtual bool IsHeadless() const = 0;
    // Handles the platform's events (input goes to the engine's input queue).
    virtual PumpedEvents PumpEvents() = 0;
    // Blocks until the platform has an event or WakeMainLoop (main_loop_wake.h) is called, or
    // the timeout (if any) has passed; backends without events return at once.
    virtual void WaitForEvents(std::optional<std::chrono::nanoseconds> /*timeout*/) {}
    virtual PixelSize ScreenSize() const = 0;
    // Null when nothing is drawn.
    virtual Renderer* GetRenderer() = 0;
    // Shows the frame if it changed; true when something new was shown.
    virtual bool Present() = 0;
};

} // namespace engine
