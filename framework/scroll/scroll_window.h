#pragma once
// The recycling window of a scroll list: its n loop items show a contiguous run of the N
// entries, and each value change of the scroll rectangle moves at most one of them from one
// end of the run to the other. Pure arithmetic, so the rules are testable without a scene.

#include "engine/core/math.h"
#include "framework/scroll/scroll_window_layout.h"

#include <cstdint>
#include <optional>

namespace TOOLS {

// up_down and right_left move their content to positive positions as the list advances; every
// other type counts as the negative group.
bool IsPositiveGroup(ScrollType type);

// Lengths along the scroll axis, summed as the list was built.
struct ScrollLengths {
    float head = 0.0f;         // all head items
    float headAndBlank = 0.0f; // the head items and all placeholders
    float tail = 0.0f;         // all tail items
    float blank = 0.0f;        // one placeholder
    float Total() const { return headAndBlank + tail; }
};

// What the window arithmetic depends on, fixed once the list is built.
struct ScrollListShape {
    ScrollType type = ScrollType::down_up;
    ScrollLengths lengths{};
    // The placeholders that exist, so that no move can reach past them.
    std::int32_t placeholderCount = 0;
    std::int32_t loopTemplateCount = 0;
};

// The entries first .. first + count - 1, one per loop item.
struct ScrollWindow {
    std::int32_t first = 0;
    std::int32_t count = 0;
    std::int32_t Last() const { return first + count - 1; }
};

// Whether the window holds at least one entry and lies within the list's placeholders: the
// moves are computed only for such windows.
bool WindowFitsList(const ScrollListShape& shape, ScrollWindow window);

// The loop item that shows entry `from` goes to entry `to`.
struct WindowMove {
    std::int32_t from = 0;
    std::int32_t to = 0;
    bool operator==(const WindowMove&) const = default;
};

enum class ScrollDirection { none, forward, backward };

// q and qLast are the axis components of the new and of the last notified normalised position.
ScrollDirection ScrollDirectionOf(ScrollType type, float q, float qLast);

// Whether the content position p lies over the placeholders, both bounds included.
bool InPlaceholderBand(const ScrollListShape& shape, float p);

// The move that content position p triggers in `direction`: the near end of the window goes
// to the far end once p passes the middle of the window (strictly), never past either end of
// the list. No band test here.
std::optional<WindowMove> RecycleMove(const ScrollListShape& shape, ScrollWindow window,
                                      ScrollDirection direction, float p);

// What one value-change notification does.
struct RecycleStep {
    std::optional<WindowMove> move;
    // False only when every placeholder holds a loop item: recycling is then off altogether.
    bool storesLastPos = false;
};

// pos and lastPos are normalised scroll positions, contentPosition the content's anchored
// position. The axis is y when vertical scrolling is on, otherwise x when horizontal is on.
RecycleStep OnValueChangedStep(const ScrollListShape& shape, ScrollSwitches switches, ScrollWindow window,
                               engine::Vec2 pos, engine::Vec2 lastPos, engine::Vec2 contentPosition);

} // namespace TOOLS
