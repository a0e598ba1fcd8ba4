#pragma once
// The argument of a method called by name: from a delayed call (none), an event raised by code,
// or a listener bound in scene data with a fixed argument. An object is held as a Ref: a listener
// argument bound in data lives as long as its event, often longer than the object it names.

#include "engine/core/object.h"

#include <string>
#include <variant>

namespace engine {

using Value = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

} // namespace engine
