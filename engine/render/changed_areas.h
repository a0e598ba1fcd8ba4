#pragma once
// Where the screen changed since it was last shown: what the next Present sends to the window,
// and the areas drawn provisionally (a quad drawn directly on first sight, composed from its
// second), which the next frame draws again so that what stays on screen is the composed copy.

#include "engine/render/pixel_types.h"

#include <cstddef>
#include <vector>

namespace engine {

class ChangedAreas {
public:
    void DrewAll() { all_ = true; }
    void Drew(const PixelRect& area) { areas_.push_back(area); }
    void DrewProvisionally(const PixelRect& area) { provisional_.push_back(area); }
    // A frame drawn whole leaves nothing provisional from before.
    void ForgetProvisional() { provisional_.clear(); }
    // The provisional areas of the frame before, taken: the frame being drawn adds its own.
    std::vector<PixelRect> TakeProvisional();

    // Anything drawn since the last Take.
    bool Fresh() const { return all_ || !areas_.empty(); }
    struct Shown {
        bool all = false;
        // Window pixels, when not all.
        std::vector<PixelRect> areas;
        std::size_t pixels = 0;
    };
    // What to show and forgets it. `viewport`'s corner is where drawing starts in the window
    // (empty: at its corner); `whole` is the window's size.
    Shown Take(const PixelRect& viewport, PixelSize whole);

private:
    bool all_ = false;
    std::vector<PixelRect> areas_;
    std::vector<PixelRect> provisional_;
};

} // namespace engine
