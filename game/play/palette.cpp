#include "game/play/palette.h"

#include "engine/ui/focus.h"

namespace Game {
namespace {

constexpr engine::Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

// Deep blue against the cream screens (7:1) and the orange tiles (4.7:1 and more), white beside it.
constexpr Palette kLight{
    .focusRing = Hex(0x1A3FA8),
    .focusHalo = Hex(0xFFFFFF),
    .hintMark = Hex(0x15306E),
    .hintHalo = Hex(0xFFFFFF),
};

Palette& InUse() {
    static Palette palette = kLight;
    return palette;
}

} // namespace

const Palette& LightPalette() {
    return kLight;
}

const Palette& CurrentPalette() {
    return InUse();
}

void UsePalette(const Palette& palette) {
    InUse() = palette;
    engine::Focus::SetRingColors(palette.focusRing, palette.focusHalo);
}

} // namespace Game
