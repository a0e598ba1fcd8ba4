#pragma once
// The pause form's "keep showing hints" switch: one button with a box that shows a check while
// the switch is on. A press switches it and saves it at once in the progress; while it is on, the
// battle's hint (battle_hint.h) marks the next tile after every move.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Game {

class HintSwitch : public engine::Component {
    ENGINE_COMPONENT(HintSwitch, "Game.HintSwitch", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<HintSwitch>& t);

    // Shown while the switch is on.
    engine::Ref<engine::GameObject> check;

    // Bound to the button.
    void Toggle();
    // The switch as saved; off without a progress.
    static bool IsOn();

protected:
    void Start() override { ShowState(); }

private:
    void ShowState();
};

} // namespace Game
