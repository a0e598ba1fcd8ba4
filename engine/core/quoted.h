#pragma once
// A name put in double quotes for an error text, so that spaces and empty names show.

#include <string>
#include <string_view>

namespace engine {

inline std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

} // namespace engine
