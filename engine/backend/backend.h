#pragma once
// What the frame loop needs of a platform: events, the screen, a renderer and presenting a frame.
// Two backends exist: the SDL2 window for play and the headless one for tests and automation.

#include "engine/render/pixel_types.h"

namespace engine {

class Renderer;

class Backend {
public:
    virtual ~Backend() = default;

    // Headless runs advance exactly 1/60 s per frame and never sleep.
    virtual bool IsHeadless() const = 0;
    // Handles the platform's events (input goes to the engine's input queue); false once the
    // player asked to quit.
    virtual bool PumpEvents() = 0;
    virtual PixelSize ScreenSize() const = 0;
    // Null when nothing is drawn.
    virtual Renderer* GetRenderer() = 0;
    virtual void Present() = 0;
};

} // namespace engine
