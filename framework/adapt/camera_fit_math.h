#pragma once
// Fits an orthographic camera's size to a portrait design size on the current screen.

#include "framework/adapt/screen_ratio_math.h"

namespace TOOLS {

// The mean of the authored size and the size at which the design width exactly fills the
// screen width. Any side of 0 pixels or less makes a ratio meaningless, so the size is kept.
float FitOrthographicSize(float size, PixelSize design, PixelSize screen);

} // namespace TOOLS
