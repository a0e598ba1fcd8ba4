#pragma once
// The argument of a method called by name: from a delayed call (none), an event raised by code,
// or a listener bound in scene data with a fixed argument.

#include <string>
#include <variant>

namespace engine {

class Object;

using Value = std::variant<std::monostate, bool, int, float, std::string, Object*>;

} // namespace engine
