#pragma once
// The game's fixed names: the layer of the tile objects and three message tags. The tags are defined
// for the message center but nothing raises them: wins, pauses and touches go by direct calls.

#include <string_view>

namespace Game {

struct GameDefine {
    static constexpr std::string_view BOX_LAYER = "Box";
    static constexpr std::string_view WIN_EVENT = "Win";
    static constexpr std::string_view CLOSE_PAUSE_EVENT = "ClosePause";
    static constexpr std::string_view TOUCH_EVENT = "Touch";
};

} // namespace Game
