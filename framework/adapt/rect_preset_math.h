#pragma once
// The anchor and pivot presets of UI rectangles, in normalised coordinates: x from 0 (left) to
// 1 (right), y from 0 (bottom) to 1 (top). RectTransformExtend applies them to a rectangle.

#include "engine/core/math.h"

#include <cstdint>
#include <optional>

namespace TOOLS {

// First word: horizontal placement (left 0, center 0.5, right 1, stretch 0 to 1); second word:
// vertical placement (top 1, middle 0.5, bottom 0, stretch 0 to 1).
enum class AnchorsType : std::int32_t {
    left_top = 0,
    left_middle = 1,
    left_bottom = 2,
    left_stretch = 3,
    center_top = 4,
    center_middle = 5,
    center_bottom = 6,
    center_stretch = 7,
    right_top = 8,
    right_middle = 9,
    right_bottom = 10,
    right_stretch = 11,
    stretch_top = 12,
    stretch_middle = 13,
    stretch_bottom = 14,
    stretch_stretch = 15,
};

// Numbered apart from AnchorsType: no stretch members, and "center" where anchors say "middle".
enum class PivotType : std::int32_t {
    left_top = 0,
    left_center = 1,
    left_bottom = 2,
    center_top = 3,
    center = 4,
    center_bottom = 5,
    right_top = 6,
    right_center = 7,
    right_bottom = 8,
};

struct AnchorPreset {
    engine::Vec2 min{};
    engine::Vec2 max{};
    bool operator==(const AnchorPreset&) const = default;
};

// nullopt for a value outside the presets (negative values included): the caller changes nothing.
std::optional<AnchorPreset> AnchorPresetFor(AnchorsType tp);
std::optional<engine::Vec2> PivotPresetFor(PivotType tp);

} // namespace TOOLS
