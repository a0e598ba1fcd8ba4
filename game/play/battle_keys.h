#pragma once
// The board at a desktop: an arrow key (or W, A, S, D) slides the tile beside the empty cell into it
// in the key's direction, through the board's own move rule, as a tap on that tile would; and when
// the window loses the focus in the middle of a game, the pause button is pressed, so the clock does
// not run while the player is away. So it is, at the next frame, when the application goes to the
// background (a page that is hidden runs no frames until it is shown again).

#include "engine/core/component.h"

namespace engine {
class Button;
}

namespace Game {

class Battle;

class BattleKeys : public engine::Component {
    ENGINE_COMPONENT(BattleKeys, "Game.BattleKeys", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<BattleKeys>& t);

    // Set in the scene.
    engine::Ref<Battle> battle;
    engine::Ref<engine::Button> pauseButton;

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void TakeArrowKeys() const;
    void PauseWhenFocusGoes();

    bool focused_ = true;
    bool wentAway_ = false;
};

} // namespace Game
