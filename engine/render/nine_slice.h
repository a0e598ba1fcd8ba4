#pragma once
// Nine-slice geometry: a source rectangle cut by four borders into corners, edges and a centre,
// mapped onto a destination so that corners keep their size and edges and centre stretch.

#include "engine/render/pixel_types.h"

#include <vector>

namespace engine {

// Border widths in texture pixels.
struct NineSliceBorders {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    bool operator==(const NineSliceBorders&) const = default;
};

struct SlicePiece {
    PixelRect source{};
    PixelRect dest{};
};

// Borders are drawn borderScale destination pixels per texture pixel. When the destination is too
// small for both borders of an axis, that axis's borders shrink in proportion so they just meet.
// Pieces of zero size are left out.
std::vector<SlicePiece> ComputeNineSlice(const PixelRect& source, const NineSliceBorders& borders,
                                         const PixelRect& dest, float borderScale = 1.0f);

} // namespace engine
