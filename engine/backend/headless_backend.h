#pragma once
// The headless backend.
//
// Implemented:
//   - an output of a given pixel size, with no window and no audio device, whose phone-shaped
//     play area is the game's screen, as in a window of that size (play_area.h)
//   - optional software rendering into an offscreen surface, so a screenshot can be taken anywhere
//   - input only from what tests and scripts queue
// Missing:
//   - any platform event (it never asks to quit; the frame loop's limits end a run)

#include "engine/backend/backend.h"

#include <memory>

namespace engine {

class HeadlessBackend : public Backend {
public:
    // With `render` a software renderer draws every frame into an offscreen surface of the output's
    // size, bars included.
    explicit HeadlessBackend(PixelSize output, bool render = false);
    ~HeadlessBackend() override;

    bool IsHeadless() const override { return true; }
    PumpedEvents PumpEvents() override { return {}; }
    // The play area's size.
    PixelSize ScreenSize() const override { return screen_; }
    Renderer* GetRenderer() override { return renderer_.get(); }
    bool Present() override;

private:
    PixelSize screen_;
    std::unique_ptr<Renderer> renderer_;
};

} // namespace engine
