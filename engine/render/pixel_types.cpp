/*
 * Implements rectangle overlap and bounds-checked pixel access for the renderer's value types.
 */
#include "engine/render/pixel_types.h"

#include <algorithm>

namespace engine {

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.Right(), b.Right());
    const float bottom = std::min(a.Bottom(), b.Bottom());
    // Rectangles that merely touch, such as 0 to 10 and 10 to 20, count as apart.
    if (right <= left || bottom <= top) {
        return {left, top, 0, 0};
    }
    return {left, top, right - left, bottom - top};
}

// Negative sizes become 0; width and height are declared before pixels, so the buffer is sized
// from the clamped values.
PixelImage::PixelImage(int w, int h, Rgba fill)
    : width(std::max(w, 0)), height(std::max(h, 0)),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {
}

Rgba PixelImage::At(int x, int y) const {
    if (!InBounds(x, y)) {
        return Rgba::Transparent();
    }
    // Widened before multiplying, so the index of a large image does not overflow int.
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
}

void PixelImage::Set(int x, int y, Rgba c) {
    if (InBounds(x, y)) {
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
            c;
    }
}

} // namespace engine
