#pragma once
// Where a rectangle lies on the screen, and drawing a texture onto it.

#include "engine/core/math.h"
#include "engine/render/pixel_types.h"

#include <array>

namespace engine {

class Renderer;
class Texture;

// A rectangle as it lies on the screen, in pixels from the bottom-left corner, y up. The corners
// are in the order of RectTransform::GetWorldCorners: bottom-left, top-left, top-right,
// bottom-right. A rotated rectangle stays a rotated quad.
struct ScreenQuad {
    std::array<Vec2, 4> corners{};

    // Edges included. A quad of no area contains nothing.
    bool Contains(Vec2 point) const;
    // The smallest upright rectangle around the corners.
    Rect Bounds() const;
    Vec2 Center() const;
    // Lengths of the bottom and the left edge.
    float Width() const;
    float Height() const;
    // Of the bottom edge, counter-clockwise from the x axis.
    float RotationDegrees() const;
    // No area, or a corner that is not a finite number (nothing can be drawn or hit there).
    bool IsEmpty() const;
};

// Turns a point in screen pixels (bottom-left origin, y up) into the renderer's pixels (top-left
// origin, y down) on an output this many pixels high.
PixelPoint ScreenToRendererPixels(Vec2 screen, int outputHeight);
Rgba ToRgba(Color color);

// The quad as an upright rectangle in the renderer's pixels: its centre, width and height, without
// its rotation.
PixelRect UprightRendererRect(const ScreenQuad& quad, int outputHeight);
// Draws the source rectangle of the texture (all of it when empty) onto the quad, rotated with it.
// A skewed quad (a rotated parent scaled unevenly) is drawn as the rectangle of its bottom and left
// edges. Quads wholly off the output are skipped.
void DrawOnQuad(Renderer& renderer, const Texture& texture, const PixelRect& source, const ScreenQuad& quad,
                Rgba tint);

} // namespace engine
