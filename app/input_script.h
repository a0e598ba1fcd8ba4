#pragma once
// Input scripts for scripted runs (--script FILE). One command per line; '#' starts a comment.
//
//   wait SECONDS                  let that much game time pass
//   wait-scene NAME [SECONDS]     wait until the scene NAME is loaded and its first frame has run,
//                                 so it is laid out (default limit 30 s)
//   wait-form NAME [SECONDS]      wait until a form NAME is open (default limit 30 s)
//   tap X Y                       press and release at a screen point (pixels, origin top-left)
//   click PATH                    tap the centre of a UI object found by path, e.g. Canvas/Form/Start
//   drag X1 Y1 X2 Y2 [SECONDS]    press at the first point, move to the second, release
//   key NAME                      press and release a key by its SDL name (Up, Return, Escape,
//                                 F11, Z, Left Ctrl); Ctrl+, Shift+ and Alt+ hold a modifier too
//   wheel DY [X Y]                turn the mouse wheel DY notches (> 0 away from the player) with
//                                 the pointer at a screen point (default: the screen's centre)
//   screenshot FILE               save the current frame as a PNG
//   quit                          end the run
//   keep-running                  end the script but not the run: the game goes on until it is
//                                 closed, as a player's would (for measuring a screen at rest)
//
// A wait that runs out of time fails the run. No time may be above 10000000 seconds
// (app/game_time_limit.h).

#include "engine/core/result.h"
#include "engine/input/keys.h"

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

struct WaitSeconds {
    double seconds;
};
struct WaitScene {
    std::string name;
    double limit;
};
struct WaitForm {
    std::string name;
    double limit;
};
struct Tap {
    float x, y;
};
struct Click {
    std::string path;
};
struct Drag {
    float x1, y1, x2, y2;
    double seconds;
};
struct PressKey {
    // Modifiers first; all go down in one frame and up in the next.
    std::vector<engine::Key> keys;
};
struct Wheel {
    float dy;
    std::optional<float> x, y;
};
struct Screenshot {
    std::string file;
};
struct Quit {};
struct KeepRunning {};

using ScriptCommand = std::variant<WaitSeconds, WaitScene, WaitForm, Tap, Click, Drag, PressKey, Wheel,
                                   Screenshot, Quit, KeepRunning>;

struct ScriptLine {
    int number;
    ScriptCommand command;
};

// The script's lines, or "line N: reason" for the first bad line.
engine::Result<std::vector<ScriptLine>> ParseScript(const std::string& text);

// Longer script files are refused unread: a script is typed or made by a tool, and a device or a
// huge file given by mistake must not fill the memory.
inline constexpr std::size_t kLargestScriptBytes = 4 << 20;

} // namespace app
