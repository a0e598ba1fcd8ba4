#pragma once
// The picture of the focus ring (focus.h), made for one corner radius and drawn nine-sliced around
// a control of any size: the control's corners are quarter circles of that radius, and the ring
// follows them a gap away, as bands of halo, ring and halo colour. Anti-aliased; transparent
// inside and out. Plain pixels, so it is tested without a renderer.

#include "engine/render/pixel_types.h"

namespace engine {

// Widths in screen pixels, outwards from the control's edge.
struct FocusRingBands {
    float gap = 3.0f;
    float innerHalo = 2.0f;
    float ring = 4.0f;
    float outerHalo = 2.0f;

    float Extent() const { return gap + innerHalo + ring + outerHalo; }
    // Every width times the factor.
    FocusRingBands Scaled(float factor) const;
    bool operator==(const FocusRingBands&) const = default;
};

struct FocusRingPicture {
    PixelImage image;
    // Nine-slice borders on every side, in pixels: the corner pieces.
    int border = 0;
};

// A square of side 2 × border + 1 whose middle row and column stretch. A negative or non-finite
// radius counts as 0.
FocusRingPicture MakeFocusRing(float cornerRadius, const FocusRingBands& bands, Rgba ring, Rgba halo);

} // namespace engine
