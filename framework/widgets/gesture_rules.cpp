/*
 * Judges a swipe from its two end points and, separately, keeps an on/off switch per tag.
 */
#include "framework/widgets/gesture_rules.h"

#include <cmath>

namespace TOOLS {

GestureType JudgeGesture(engine::Vec2 start, engine::Vec2 end) {
    const float dx = std::abs(start.x - end.x);
    const float dy = std::abs(start.y - end.y);
    // From (10, 10) to (40, 30), dx is 30 and dy 20, so the swipe goes right.
    if (dx > dy) {
        return start.x > end.x ? GestureType::swipe_left : GestureType::swipe_right;
    }
    return start.y > end.y ? GestureType::swipe_down : GestureType::swipe_up;
}

std::optional<GestureType> ClassifySwipe(engine::Vec2 start, engine::Vec2 end, std::int32_t checkDistance) {
    // The straight distance counts, and one equal to checkDistance passes. At 0 or below even a
    // motionless touch passes, as swipe_up.
    if ((start - end).Length() < static_cast<float>(checkDistance)) {
        return std::nullopt;
    }
    return JudgeGesture(start, end);
}

void GestureTagRegistry::Add(std::string_view tag) {
    if (!tag.empty()) {
        // try_emplace leaves an existing entry alone, so a silenced group stays silent when
        // another recogniser joins.
        valid_.try_emplace(std::string(tag), true);
    }
}

void GestureTagRegistry::Set(std::string_view tag, bool valid) {
    if (auto it = valid_.find(tag); it != valid_.end()) {
        it->second = valid;
    }
}

bool GestureTagRegistry::IsValid(std::string_view tag) const {
    const auto it = valid_.find(tag);
    return it == valid_.end() || it->second;
}

} // namespace TOOLS
