#pragma once
// The phone-shaped play area a window shows the game in. Its shape (height over width) is chosen
// once, from the window the game starts in, and kept between 3:4 and 9:21; the area is then as
// large as that shape fits in the window, centred, and what is left on two sides is bars. The game
// sees the area as its screen, so resizing the window or going fullscreen only rescales it, and it
// is drawn at the window's own pixels, never stretched from a smaller picture.

#include "engine/render/pixel_types.h"

namespace engine {

struct PlayAreaShape {
    static constexpr float kWidest = 4.0f / 3.0f;   // 3:4
    static constexpr float kTallest = 21.0f / 9.0f; // 9:21
    // Height over width.
    float ratio = 16.0f / 9.0f;

    // The window's own shape, kept within the bounds. A window of no size gets the design's 9:16.
    static PlayAreaShape For(PixelSize window);
};

// Whole pixels, centred: the area of the shape's ratio that fills one side of `output`.
PixelRect FitPlayArea(PixelSize output, PlayAreaShape shape);

// The area of the shape `width` pixels wide.
PixelSize PlayAreaOfWidth(PlayAreaShape shape, int width);

} // namespace engine
