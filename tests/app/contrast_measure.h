#pragma once
// Contrast as a player's eyes meet it, read from a screenshot: the ratio of relative luminances,
// (L1 + 0.05) / (L2 + 0.05), from 1 (the same) to 21 (black on white).
//
// Text: the colour the text is drawn in and its size are known (the state dump gives them); the
// glyphs are the patches of that colour in the text's rectangle no larger than a character (a
// larger one is something else of the same colour behind it), and what lies behind them is read
// from the pixels around them, a few pixels away (past their smoothed edges). The figure is the contrast
// against the darkest or brightest twentieth of those pixels, so a text on a gradient or a
// picture counts where it is hardest to read.
//
// Shapes: a control is told apart from what surrounds it by its edge. Along the middle of each side
// the colour just outside the rectangle is compared with every colour met walking into it, up to a
// fifth of the way across: the strongest of them is that side's contrast (a fill, a frame or a rim
// all count), and the shape's figure is its weakest side.

#include "engine/render/pixel_types.h"

#include <optional>

namespace app::test {

struct PixelBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

double RelativeLuminance(engine::Rgba color);
double ContrastRatio(engine::Rgba a, engine::Rgba b);

struct TextContrast {
    // Pixels of the text's own colour found in its rectangle; none: the text is not seen there.
    int glyphPixels = 0;
    double ratio = 1.0;
};

// `color` may be translucent: the glyphs are then that colour over what lies behind them.
// `fontPixels` is the size of the font on the screen.
TextContrast MeasureText(const engine::PixelImage& screen, const PixelBox& box, engine::Rgba color,
                         int fontPixels);

// None when no side of the box has room outside it on the screen.
std::optional<double> MeasureShape(const engine::PixelImage& screen, const PixelBox& box);

} // namespace app::test
