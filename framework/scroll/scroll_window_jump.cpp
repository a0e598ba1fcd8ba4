/*
 * Turns a slot or a fraction of the list's length into the pieces of a jump, without keeping state
 * or touching the caller's objects. SlotFraction yields a fraction, which ContentTarget and
 * JumpContentPosition scale by the total length into a content position. JumpSteps turns a
 * fraction into a signed step count, and JumpRefreshMoves replays that count on its own copy of
 * the window to list the moves.
 */
#include "framework/scroll/scroll_window_jump.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace TOOLS {

float ClampFraction(float value) {
    // Negated because NaN fails every comparison: a plain value <= 0 test would let it through to
    // std::min.
    if (!(value > 0.0f)) {
        return 0.0f;
    }
    return std::min(value, 1.0f);
}

std::optional<float> SlotFraction(const ScrollListShape& shape, ScrollSwitches switches,
                                  engine::Vec2 slotLocalPosition, engine::Rect slotRect, float sideOffset) {
    const float total = shape.lengths.Total();
    if (!(total > 0.0f)) {
        return std::nullopt;
    }
    const float side = ClampFraction(sideOffset);
    const float c = switches.horizontal ? slotLocalPosition.x : slotLocalPosition.y;
    const float size = switches.horizontal ? slotRect.width : slotRect.height;
    // With a total of 1000, a slot at -300 of size 100 gives 0.3 for side 0.5 and 0.35 for side 1;
    // abs lets both growth directions share the formula.
    return std::abs(c) / total + ((side - 0.5f) * size) / total;
}

float ContentTarget(const ScrollListShape& shape, float per) {
    const float target = shape.lengths.Total() * per;
    return IsPositiveGroup(shape.type) ? target : -target;
}

std::optional<engine::Vec2> JumpContentPosition(const ScrollListShape& shape, ScrollSwitches switches,
                                                engine::Vec2 anchoredPosition, float per) {
    const float target = ContentTarget(shape, per);
    // Vertical wins if both switches are on; the other axis keeps its position.
    if (switches.vertical) {
        return engine::Vec2{anchoredPosition.x, target};
    }
    if (switches.horizontal) {
        return engine::Vec2{target, anchoredPosition.y};
    }
    return std::nullopt;
}

std::int32_t JumpSteps(const ScrollListShape& shape, ScrollSwitches switches, engine::Vec2 lastPos,
                       float per) {
    float viewed = switches.horizontal ? lastPos.x : lastPos.y;
    if (IsPositiveGroup(shape.type)) {
        // The positive group's normalised position falls as the list advances, so it is flipped to
        // count from the start.
        viewed = 1.0f - viewed;
    }
    const float total = shape.lengths.Total();
    const float headFraction = total > 0.0f ? shape.lengths.head / total : 0.0f;
    const float current = viewed > headFraction ? viewed : headFraction;
    // Floor rounds towards the start both ways: with 10 placeholders, going from 0.125 to 0.5 is
    // 3.75 and gives 3, while going from 0.5 to 0.25 is -2.5 and gives -3.
    const float steps = std::floor((per - current) * static_cast<float>(shape.placeholderCount));
    if (std::isnan(steps)) {
        return 0;
    }
    // Clamped before the conversion, which would be undefined outside the int range.
    const auto limit = static_cast<double>(std::max(shape.placeholderCount, 0));
    return static_cast<std::int32_t>(std::clamp(static_cast<double>(steps), -limit, limit));
}

std::vector<WindowMove> JumpRefreshMoves(const ScrollListShape& shape, ScrollWindow window,
                                         std::int32_t steps) {
    std::vector<WindowMove> moves;
    if (!WindowFitsList(shape, window)) {
        return moves;
    }
    // A forward step moves the first item behind the last: window 0 to 4 with two steps yields 0
    // to 5, then 1 to 6.
    const bool forward = steps > 0;
    // Once a step is blocked by an end of the list, every later one is as well.
    for (std::int64_t remaining = std::llabs(steps); remaining > 0; --remaining) {
        if (forward) {
            if (window.Last() + 1 >= shape.placeholderCount) {
                break;
            }
            moves.push_back({.from = window.first, .to = window.Last() + 1});
            ++window.first;
        } else {
            if (window.first <= 0) {
                break;
            }
            moves.push_back({.from = window.Last(), .to = window.first - 1});
            --window.first;
        }
    }
    return moves;
}

} // namespace TOOLS
