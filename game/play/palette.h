#pragma once
// The colours the code draws with, in one place; everything else takes its colours from the art,
// the scenes and the form templates. The focus ring of the UI toolkit, and the hint's outline and
// arrow on a tile, which are white drawings tinted with these. A theme is one such palette.

#include "engine/core/math.h"

namespace Game {

struct Palette {
    // The focus ring's band and the thin bands beside it (engine/ui/focus.h).
    engine::Color focusRing;
    engine::Color focusHalo;
    // The outline and the arrow on the tile a hint names, and the band around the arrow.
    engine::Color hintMark;
    engine::Color hintHalo;
};

// Today's light look.
const Palette& LightPalette();
// The palette in use.
const Palette& CurrentPalette();
// Makes the palette the one in use and hands the toolkit its colours. Tiles take theirs when next
// marked.
void UsePalette(const Palette& palette);

} // namespace Game
