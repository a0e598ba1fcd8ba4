#pragma once
// What a frame's touch list holds: one entry per finger (or the mouse as pointer 0) that is down,
// plus those that ended or were cancelled since the last frame.

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    // Screen pixels, origin at the bottom-left corner, y up.
    Vec2 position{};
    // Movement since the last frame.
    Vec2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;

    bool operator==(const Touch&) const = default;
};

} // namespace engine
