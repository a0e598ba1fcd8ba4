#pragma once
// How a scroll list lays out its content for each direction in which it grows.

#include "engine/core/math.h"
#include "framework/adapt/rect_preset_math.h"

#include <cstdint>
#include <optional>

namespace TOOLS {

// The direction in which the list grows from its first entry. Types 0 and 1 scroll vertically,
// 2 and 3 horizontally.
enum class ScrollType : std::int32_t {
    down_up = 0,
    up_down = 1,
    left_right = 2,
    right_left = 3,
};

// The scroll rectangle's horizontal and vertical scrolling switches.
struct ScrollSwitches {
    bool horizontal = false;
    bool vertical = false;
};

// Where the layout group puts its children inside the content.
enum class ScrollChildAlignment { lower_center, upper_center, middle_left, middle_right };

struct ScrollLayout {
    ScrollSwitches switches{};
    // Of the content and of the scroll rectangle's own rectangle alike, so both start at the
    // list's first edge.
    PivotType pivot = PivotType::center;
    AnchorsType contentAnchors = AnchorsType::stretch_stretch;
    bool verticalLayoutGroup = true;
    ScrollChildAlignment childAlignment = ScrollChildAlignment::upper_center;
    // A layout group stacks from the top or the left, so the lists that start at the bottom or
    // the right reverse their children's sibling order.
    bool reverseSiblings = false;
    // The normalised scroll position at which the list starts.
    engine::Vec2 startPosition{};
};

// nullopt for a value outside the four types; such a list only gets its content's anchored
// position reset.
std::optional<ScrollLayout> ScrollLayoutFor(ScrollType type);

} // namespace TOOLS
