#pragma once
// The simulated ad network in the game's window. Drawn as a render overlay above every canvas (see
// ad_overlay_drawing.h), and placed in front of the game's input through the engine's pointer filter:
// each press first goes to the network's `Tap`; one it takes (any press while a full-screen ad is
// shown, a press on a banner) never reaches the touch list, the event system or the board, and
// neither do the moves and release of that finger. While a full-screen ad is shown, fingers already
// down are cancelled for the game, and the keys and the wheel are the ad's too: the screen under it
// takes no input until the ad has closed (its closed event reaches the game in the frame the keys
// after the close do, before any component sees them). Escape and Enter close the ad as its close
// button does.
//
// One at a time, for the run: create it after the engine's systems (the render system may be null
// for a backend that draws nothing) and destroy it before them. Main thread only.

#include "engine/input/keys.h"
#include "engine/input/touch_tracker.h"
#include "engine/ui/render_system.h"

namespace TOOLS {

class AdOverlay : public engine::RenderOverlay {
public:
    explicit AdOverlay(engine::RenderSystem* renderSystem);
    ~AdOverlay() override;
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    void Draw(engine::Renderer& renderer, engine::TextRenderer& text) override;

    // Whether the ad layer takes a pointer event (screen pixels from the bottom-left, y up).
    static bool TakesPointer(const engine::PointerInput& input);
    // Whether the ad layer takes a key press; Escape and Enter close the full-screen ad.
    static bool TakesKey(const engine::KeyEvent& key);

private:
    engine::RenderSystem* renderSystem_;
};

} // namespace TOOLS
