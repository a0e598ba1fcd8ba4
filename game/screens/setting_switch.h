#pragma once
// A switch of the player's settings kept in the progress: one button with a box that shows a check
// while the switch is on. A press switches it and saves it at once. Which setting it switches is
// named in the scene:
//   "keepShowingHints"  the pause form's: the battle's hint (battle_hint.h) marks the next tile
//                       after every move
//   "randomStateDeals"  the cover's: new games are dealt a uniformly random solvable position in
//                       place of the classic walk

#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <string>

namespace Game {

struct Progress;

class SettingSwitch : public engine::Component {
    ENGINE_COMPONENT(SettingSwitch, "Game.SettingSwitch", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<SettingSwitch>& t);

    // Shown while the switch is on.
    engine::Ref<engine::GameObject> check;
    std::string setting;

    // Bound to the button.
    void Toggle();

protected:
    void Start() override { ShowState(); }

private:
    // The setting's flag in the progress; null without a progress or for an unknown name.
    bool* Flag(Progress* progress) const;
    void ShowState();
};

} // namespace Game
