#pragma once
// The event a swipe recogniser raises, with the gesture it recognised; listeners come from scene
// data or code.

#include "engine/core/event.h"
#include "framework/widgets/gesture_rules.h"

namespace TOOLS {

using GestureEvent = engine::Event<GestureType>;

} // namespace TOOLS

ENGINE_ENUM_NAMES(TOOLS::GestureType, {TOOLS::GestureType::swipe_left, "swipe_left"},
                  {TOOLS::GestureType::swipe_right, "swipe_right"},
                  {TOOLS::GestureType::swipe_up, "swipe_up"}, {TOOLS::GestureType::swipe_down, "swipe_down"})
