#pragma once
// The rules of swipe gestures: which movement of a finger counts as a swipe and in which
// direction, and the group tags that silence or wake gesture recognisers together.

#include "engine/core/math.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace TOOLS {

enum class GestureType : std::int32_t {
    swipe_left = 0,
    swipe_right = 1,
    swipe_up = 2,
    swipe_down = 3,
};

// The direction of a movement from start to end in screen pixels (y up). The longer axis
// decides; a tie counts as vertical.
GestureType JudgeGesture(engine::Vec2 start, engine::Vec2 end);

// A touch that ends at least checkDistance pixels from where it began is a swipe.
std::optional<GestureType> ClassifySwipe(engine::Vec2 start, engine::Vec2 end, std::int32_t checkDistance);

// Validity per group tag, shared by every recogniser that carries the tag. The empty tag means
// no group and is never registered, so it is always valid.
class GestureTagRegistry {
public:
    // Registers the tag as valid; a registered tag keeps its validity.
    void Add(std::string_view tag);
    // Only a registered tag can be switched.
    void Set(std::string_view tag, bool valid);
    // Unregistered tags count as valid.
    bool IsValid(std::string_view tag) const;

private:
    std::map<std::string, bool, std::less<>> valid_;
};

} // namespace TOOLS
