#include "engine/render/nine_slice.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Cut positions along one axis: start, after the first border, before the second, end.
struct AxisCuts {
    std::array<float, 4> source;
    std::array<float, 4> dest;
};

// srcLength must not be negative, or the clamps get reversed bounds; ComputeNineSlice returns
// early for empty rectangles.
AxisCuts CutAxis(float srcStart, float srcLength, float first, float second, float dstStart, float dstLength,
                 float scale) {
    // Borders can never exceed the source they are cut from.
    first = std::clamp(first, 0.0f, srcLength);
    second = std::clamp(second, 0.0f, srcLength - first);
    float dstFirst = first * scale;
    float dstSecond = second * scale;
    const float dstBorders = dstFirst + dstSecond;
    // Borders of 10 and 30 on a length of 20 shrink by 0.5 to 5 and 15, which leaves the middle no
    // width.
    if (dstBorders > dstLength && dstBorders > 0) {
        const float shrink = dstLength / dstBorders;
        dstFirst *= shrink;
        dstSecond *= shrink;
    }
    return {
        .source = {srcStart, srcStart + first, srcStart + srcLength - second, srcStart + srcLength},
        .dest = {dstStart, dstStart + dstFirst, dstStart + dstLength - dstSecond, dstStart + dstLength},
    };
}

} // namespace

std::vector<SlicePiece> ComputeNineSlice(const PixelRect& source, const NineSliceBorders& borders,
                                         const PixelRect& dest, float borderScale) {
    std::vector<SlicePiece> pieces;
    if (source.IsEmpty() || dest.IsEmpty()) {
        return pieces;
    }
    const float scale = std::max(borderScale, 0.0f);
    const AxisCuts xs = CutAxis(source.x, source.w, borders.left, borders.right, dest.x, dest.w, scale);
    const AxisCuts ys = CutAxis(source.y, source.h, borders.top, borders.bottom, dest.y, dest.h, scale);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t col = 0; col < 3; ++col) {
            const SlicePiece piece{
                .source = {xs.source[col], ys.source[row], xs.source[col + 1] - xs.source[col],
                           ys.source[row + 1] - ys.source[row]},
                .dest = {xs.dest[col], ys.dest[row], xs.dest[col + 1] - xs.dest[col],
                         ys.dest[row + 1] - ys.dest[row]},
            };
            if (!piece.source.IsEmpty() && !piece.dest.IsEmpty()) {
                pieces.push_back(piece);
            }
        }
    }
    return pieces;
}

} // namespace engine
