#pragma once
// Plays an input script through the engine's real input path: taps and drags become queued
// pointer events, clicks find a UI object by path and tap its centre on the screen, keys and wheel
// turns are queued as the backend would queue them.

#include "app/input_script.h"
#include "engine/core/math.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScriptHooks {
    // True while a form of this name is open.
    std::function<bool(const std::string& name)> formOpen;
    // Saves the current frame; false when it could not.
    std::function<bool(const std::string& file)> screenshot;
    // While true a tap, click or drag waits to begin: something (a full-screen ad) takes every
    // touch. Keys, wheel turns and waits go on: the keys reach that layer as a player's would.
    std::function<bool()> held;
    // The centre of the close button of the full-screen ad on the screen (pixels from the top-left
    // corner), if one is shown.
    std::function<std::optional<engine::Vec2>()> adCloseButton;
};

class ScriptPlayer {
public:
    ScriptPlayer(std::vector<ScriptLine> lines, ScriptHooks hooks);

    // Runs after every frame; true once the script has ended (done, quit or failed), never after
    // keep-running. Commands appended later run on the next call.
    bool AfterFrame();
    bool failed() const { return failed_; }

    // More commands after the current ones (a player that decides as it goes).
    void Append(ScriptCommand command);
    // True when every command so far has run.
    bool Idle() const { return lines_.empty(); }
    // The commands not yet played, the current one included.
    std::size_t Pending() const { return lines_.size(); }
    // True while commands are left to play (not after the end, a quit, a failure or keep-running).
    bool Running() const { return !Idle() && !quit_ && !failed_ && !keepRunning_; }

private:
    // One step of the current command; true when the command is done.
    bool Step(const ScriptLine& line);
    bool Fail(const ScriptLine& line, const std::string& why);
    bool PressAt(float x, float y);
    bool DragStep(const Drag& drag, double elapsed);
    bool PressKeyStep(const PressKey& press);

    // The commands still to run, the current one first: a command that has run is dropped, so that
    // a player appending commands for hours keeps only those it has not played yet.
    std::deque<ScriptLine> lines_;
    int lastNumber_ = 0;
    ScriptHooks hooks_;
    double commandStart_ = -1.0; // game time at which the current command began
    int phase_ = 0;              // progress inside a tap or drag
    bool failed_ = false;
    bool quit_ = false;
    bool keepRunning_ = false;
};

} // namespace app
