#include "app/game_time_limit.h"
#include "app/input_script.h"
#include "fuzz/require.h"

#include <string>

namespace fuzz {
namespace {

// Every time in the command is one a run can reach.
bool EndsInTime(const app::ScriptCommand& command) {
    return std::visit(
        [](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, app::WaitSeconds>) {
                return c.seconds >= 0.0 && c.seconds <= app::kLongestGameSeconds;
            } else if constexpr (std::is_same_v<T, app::WaitScene> || std::is_same_v<T, app::WaitForm>) {
                return c.limit > 0.0 && c.limit <= app::kLongestGameSeconds;
            } else if constexpr (std::is_same_v<T, app::Drag>) {
                return c.seconds > 0.0 && c.seconds <= app::kLongestGameSeconds;
            } else {
                return true;
            }
        },
        command);
}

} // namespace

// A script is refused whole with a line number, or every line it keeps ends in finite game time.
void InputScript(Bytes bytes) {
    const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const engine::Result<std::vector<app::ScriptLine>> parse = app::ParseScript(text);
    if (!parse) {
        Require(parse.Error().rfind("line ", 0) == 0, "an error without its line: " + parse.Error());
        return;
    }
    int last = 0;
    for (const app::ScriptLine& line : *parse) {
        Require(line.number > last, "line numbers out of order");
        Require(EndsInTime(line.command), "a wait that never ends, on line " + std::to_string(line.number));
        last = line.number;
    }
}

} // namespace fuzz
