/*
 * Maps each growth direction to one complete set of layout settings, so that the scroll axis,
 * pivot, anchors, child alignment, sibling order and start position agree on the same edge. The
 * lookup is stateless, and a caller has to handle the empty result before using the settings.
 */
#include "framework/scroll/scroll_window_layout.h"

namespace TOOLS {

std::optional<ScrollLayout> ScrollLayoutFor(ScrollType type) {
    switch (type) {
    // Grows upwards from the bottom edge, so the start is y = 0; the axis that doesn't scroll
    // stays centred at 0.5.
    case ScrollType::down_up:
        return ScrollLayout{.switches = {.horizontal = false, .vertical = true},
                            .pivot = PivotType::center_bottom,
                            .contentAnchors = AnchorsType::stretch_bottom,
                            .verticalLayoutGroup = true,
                            .childAlignment = ScrollChildAlignment::lower_center,
                            .reverseSiblings = true,
                            .startPosition = {0.5f, 0.0f}};
    // Starts at y = 1, since normalised vertical positions count from the bottom.
    case ScrollType::up_down:
        return ScrollLayout{.switches = {.horizontal = false, .vertical = true},
                            .pivot = PivotType::center_top,
                            .contentAnchors = AnchorsType::stretch_top,
                            .verticalLayoutGroup = true,
                            .childAlignment = ScrollChildAlignment::upper_center,
                            .reverseSiblings = false,
                            .startPosition = {0.5f, 1.0f}};
    // First entry at the left edge, x = 0, which already matches the group's stacking order.
    case ScrollType::left_right:
        return ScrollLayout{.switches = {.horizontal = true, .vertical = false},
                            .pivot = PivotType::left_center,
                            .contentAnchors = AnchorsType::left_stretch,
                            .verticalLayoutGroup = false,
                            .childAlignment = ScrollChildAlignment::middle_left,
                            .reverseSiblings = false,
                            .startPosition = {0.0f, 0.5f}};
    // Mirror of left_right: everything is pinned to the right edge and the start is x = 1.
    case ScrollType::right_left:
        return ScrollLayout{.switches = {.horizontal = true, .vertical = false},
                            .pivot = PivotType::right_center,
                            .contentAnchors = AnchorsType::right_stretch,
                            .verticalLayoutGroup = false,
                            .childAlignment = ScrollChildAlignment::middle_right,
                            .reverseSiblings = true,
                            .startPosition = {1.0f, 0.5f}};
    }
    // Reached when an integer outside 0 to 3 was cast to the enum; without a default label,
    // compilers can still warn about an enumerator left out above.
    return std::nullopt;
}

} // namespace TOOLS
