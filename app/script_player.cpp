#include "app/script_player.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene2d/screen.h"
#include "engine/ui/canvas.h"

#include <cmath>

namespace app {
namespace {

using engine::PointerPhase;

// Script points are top-left based, y down; the input queue is bottom-left based, y up.
engine::Vec2 ToScreen(float x, float y) {
    return {x, static_cast<float>(engine::Screen::height()) - y};
}

std::optional<engine::Vec2> ScreenCentreOf(const std::string& path) {
    engine::GameObject* object = engine::GameObject::FindByPath(path);
    if (object == nullptr || object->rectTransform() == nullptr) {
        return std::nullopt;
    }
    const std::optional<engine::Rect> rect = engine::ScreenRectOf(*object->rectTransform());
    if (!rect) {
        return std::nullopt;
    }
    return rect->Center();
}

// Taps, clicks and drags: what a layer over the game (a full-screen ad) would take.
bool PressesThePointer(const ScriptLine& line) {
    return std::holds_alternative<Tap>(line.command) || std::holds_alternative<Click>(line.command) ||
           std::holds_alternative<Drag>(line.command);
}

// What the keys type, as a keyboard's system would: the last key's text when no modifier but Shift
// is held with it.
std::string_view TextTypedBy(const std::vector<engine::Key>& keys) {
    bool shift = false;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        if (keys[i] != engine::Key::LeftShift && keys[i] != engine::Key::RightShift) {
            return "";
        }
        shift = true;
    }
    return keys.empty() ? "" : engine::TextTyped(keys.back(), shift);
}

} // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptLine> lines, ScriptHooks hooks) : hooks_(std::move(hooks)) {
    if (!lines.empty()) {
        lastNumber_ = lines.back().number;
    }
    lines_.assign(std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
}

void ScriptPlayer::Append(ScriptCommand command) {
    lines_.push_back({++lastNumber_, std::move(command)});
}

bool ScriptPlayer::AfterFrame() {
    if (quit_ || failed_) {
        return true;
    }
    if (keepRunning_) {
        return false;
    }
    while (!lines_.empty()) {
        if (commandStart_ < 0 && PressesThePointer(lines_.front()) && hooks_.held && hooks_.held()) {
            return false;
        }
        if (commandStart_ < 0) {
            commandStart_ = engine::Time::timeAsDouble();
            phase_ = 0;
        }
        if (!Step(lines_.front())) {
            return failed_;
        }
        lines_.pop_front();
        commandStart_ = -1.0;
        if (quit_) {
            return true;
        }
        if (keepRunning_) {
            return false;
        }
    }
    return true;
}

// Returns false so that Step can pass it straight on; AfterFrame then finds failed_ set and ends
// the run.
bool ScriptPlayer::Fail(const ScriptLine& line, const std::string& why) {
    engine::Log::Error("script line " + std::to_string(line.number) + ": " + why);
    failed_ = true;
    return false;
}

bool ScriptPlayer::PressAt(float x, float y) {
    // Down in one frame, up in the next: a press and a release the event system sees apart.
    const engine::Vec2 at = ToScreen(x, y);
    if (phase_ == 0) {
        engine::Input::QueuePointer(0, PointerPhase::Down, at);
        phase_ = 1;
        return false;
    }
    engine::Input::QueuePointer(0, PointerPhase::Up, at);
    return true;
}

bool ScriptPlayer::DragStep(const Drag& drag, double elapsed) {
    const float t = static_cast<float>(std::min(1.0, elapsed / drag.seconds));
    const engine::Vec2 at = ToScreen(drag.x1 + (drag.x2 - drag.x1) * t, drag.y1 + (drag.y2 - drag.y1) * t);
    if (phase_ == 0) {
        engine::Input::QueuePointer(0, PointerPhase::Down, at);
        phase_ = 1;
        return false;
    }
    if (t < 1.0f) {
        engine::Input::QueuePointer(0, PointerPhase::Move, at);
        return false;
    }
    engine::Input::QueuePointer(0, PointerPhase::Up, at);
    return true;
}

// Down in one frame, up in the next, modifiers released last; the next command comes after the
// frame of the release, so that a press of the same key never waits behind it (a key changes once
// a frame) and falls behind other keys.
bool ScriptPlayer::PressKeyStep(const PressKey& press) {
    if (phase_ == 0) {
        for (const engine::Key key : press.keys) {
            engine::Input::QueueKey({.key = key, .down = true});
        }
        engine::Input::QueueText(TextTypedBy(press.keys));
        phase_ = 1;
        return false;
    }
    if (phase_ == 1) {
        for (auto key = press.keys.rbegin(); key != press.keys.rend(); ++key) {
            engine::Input::QueueKey({.key = *key, .down = false});
        }
        phase_ = 2;
        return false;
    }
    return true;
}

bool ScriptPlayer::Step(const ScriptLine& line) {
    const double elapsed = engine::Time::timeAsDouble() - commandStart_;
    return std::visit(
        [&](const auto& command) -> bool {
            using C = std::decay_t<decltype(command)>;
            if constexpr (std::is_same_v<C, WaitSeconds>) {
                return elapsed >= command.seconds - 1e-6;
            } else if constexpr (std::is_same_v<C, WaitScene>) {
                // Once the scene's first frame has run, its objects are started and laid out.
                const engine::World& world = engine::World::Get();
                if (world.activeSceneName() == command.name && world.framesInScene() > 0) {
                    return true;
                }
                return elapsed < command.limit ? false
                                               : Fail(line, "timed out waiting for scene " + command.name);
            } else if constexpr (std::is_same_v<C, WaitForm>) {
                if (hooks_.formOpen && hooks_.formOpen(command.name)) {
                    return true;
                }
                return elapsed < command.limit ? false
                                               : Fail(line, "timed out waiting for form " + command.name);
            } else if constexpr (std::is_same_v<C, Tap>) {
                return PressAt(command.x, command.y);
            } else if constexpr (std::is_same_v<C, Click>) {
                std::optional<engine::Vec2> centre = ScreenCentreOf(command.path);
                if (!centre) {
                    return Fail(line, "no UI object on screen at " + command.path);
                }
                const float topLeftY = static_cast<float>(engine::Screen::height()) - centre->y;
                return PressAt(centre->x, topLeftY);
            } else if constexpr (std::is_same_v<C, Drag>) {
                return DragStep(command, elapsed);
            } else if constexpr (std::is_same_v<C, PressKey>) {
                return PressKeyStep(command);
            } else if constexpr (std::is_same_v<C, Wheel>) {
                const float x = command.x.value_or(static_cast<float>(engine::Screen::width()) * 0.5f);
                const float y = command.y.value_or(static_cast<float>(engine::Screen::height()) * 0.5f);
                engine::Input::QueueWheel({.position = ToScreen(x, y), .delta = {0.0f, command.dy}});
                return true;
            } else if constexpr (std::is_same_v<C, Screenshot>) {
                if (!hooks_.screenshot || !hooks_.screenshot(command.file)) {
                    return Fail(line, "could not save the screenshot " + command.file);
                }
                return true;
            } else if constexpr (std::is_same_v<C, KeepRunning>) {
                keepRunning_ = true;
                return true;
            } else {
                quit_ = true;
                return true;
            }
        },
        line.command);
}

} // namespace app
