/*
 * Decides from positions and lengths alone whether a value change moves a loop item, and which
 * one. OnValueChangedStep compares the new and last normalised positions for the direction, checks
 * that the content lies over the placeholders, and passes both on to RecycleMove, which tests the
 * window's threshold. Positions in the negative group mirror those in the positive one, so the
 * comparisons come in two forms. Nothing is stored here; the caller applies the move and keeps
 * lastPos.
 */
#include "framework/scroll/scroll_window.h"

namespace TOOLS {

namespace {

std::optional<float> RecycleAxis(ScrollSwitches switches, engine::Vec2 v) {
    if (switches.vertical) {
        return v.y;
    }
    if (switches.horizontal) {
        return v.x;
    }
    return std::nullopt;
}

// Scroll distance, in placeholders past the head, at which the window moves.
float Threshold(const ScrollListShape& shape, float placeholders) {
    const float distance = shape.lengths.blank * placeholders;
    // With a head of 50 and placeholders of 100, 2.5 placeholders give 300 in the positive group
    // and -300 in the negative one.
    return IsPositiveGroup(shape.type) ? shape.lengths.head + distance : -shape.lengths.head - distance;
}

} // namespace

bool IsPositiveGroup(ScrollType type) {
    return type == ScrollType::up_down || type == ScrollType::right_left;
}

ScrollDirection ScrollDirectionOf(ScrollType type, float q, float qLast) {
    // The positive group advances as the normalised position falls, the negative one as it rises.
    const bool positive = IsPositiveGroup(type);
    if (q > qLast) {
        return positive ? ScrollDirection::backward : ScrollDirection::forward;
    }
    if (q < qLast) {
        return positive ? ScrollDirection::forward : ScrollDirection::backward;
    }
    return ScrollDirection::none;
}

bool WindowFitsList(const ScrollListShape& shape, ScrollWindow window) {
    // 64-bit, so that no sum of the two counts can overflow.
    return window.count > 0 && window.first >= 0 &&
           std::int64_t{window.first} + window.count <= shape.placeholderCount;
}

bool InPlaceholderBand(const ScrollListShape& shape, float p) {
    const ScrollLengths& l = shape.lengths;
    if (IsPositiveGroup(shape.type)) {
        return l.head <= p && p <= l.headAndBlank;
    }
    // Mirrored bounds: head 50 and headAndBlank 1050 give a band from -1050 to -50.
    return -l.headAndBlank <= p && p <= -l.head;
}

std::optional<WindowMove> RecycleMove(const ScrollListShape& shape, ScrollWindow window,
                                      ScrollDirection direction, float p) {
    if (!WindowFitsList(shape, window)) {
        return std::nullopt;
    }
    const bool positive = IsPositiveGroup(shape.type);
    const float half = static_cast<float>(window.count) * 0.5f;
    if (direction == ScrollDirection::forward) {
        const float threshold = Threshold(shape, half + static_cast<float>(window.first));
        const bool passed = positive ? p > threshold : p < threshold;
        if (window.Last() + 1 < shape.placeholderCount && passed) {
            return WindowMove{.from = window.first, .to = window.Last() + 1};
        }
    } else if (direction == ScrollDirection::backward) {
        // One placeholder short of the same window's forward threshold. With 5 items from entry 0,
        // forward triggers past 2.5 placeholders and sends 0 to 5; the new window, 1 to 5, moves
        // back only below that same 2.5, so content resting there cannot make an item flip to and
        // fro.
        const float threshold = Threshold(shape, static_cast<float>(window.Last()) - half);
        const bool passed = positive ? p < threshold : p > threshold;
        if (window.first - 1 >= 0 && passed) {
            return WindowMove{.from = window.Last(), .to = window.first - 1};
        }
    }
    return std::nullopt;
}

RecycleStep OnValueChangedStep(const ScrollListShape& shape, ScrollSwitches switches, ScrollWindow window,
                               engine::Vec2 pos, engine::Vec2 lastPos, engine::Vec2 contentPosition) {
    if (shape.placeholderCount == shape.loopTemplateCount) {
        return {};
    }
    const RecycleStep storeOnly{.move = std::nullopt, .storesLastPos = true};
    const std::optional<float> q = RecycleAxis(switches, pos);
    if (!q) {
        return storeOnly;
    }
    // The axis depends on the switches alone, so once pos has one, lastPos and contentPosition do
    // too and can be dereferenced.
    const ScrollDirection direction = ScrollDirectionOf(shape.type, *q, *RecycleAxis(switches, lastPos));
    const float p = *RecycleAxis(switches, contentPosition);
    if (direction == ScrollDirection::none || !InPlaceholderBand(shape, p)) {
        return storeOnly;
    }
    return {.move = RecycleMove(shape, window, direction, p), .storesLastPos = true};
}

} // namespace TOOLS
