#pragma once
// The battle scene's heads-up display: the best time, the start button (which makes the board
// playable), the restart button, and the undo and redo buttons, each usable only while it has
// something to do. While the board offers a game left unfinished, the continue and new-game
// buttons take the start button's place.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Game {

class Battle;

class BattleForm : public engine::Component {
    ENGINE_COMPONENT(BattleForm, "Game.BattleForm", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<BattleForm>& t);

    engine::Ref<engine::Text> record;
    engine::Ref<engine::GameObject> restartBtn;
    engine::Ref<engine::GameObject> startBtn;
    engine::Ref<Battle> battle;
    engine::Ref<engine::Button> undoBtn;
    engine::Ref<engine::Button> redoBtn;
    engine::Ref<engine::GameObject> continueBtn;
    engine::Ref<engine::GameObject> newGameBtn;

    void Play();
    void Restart();
    void Undo();
    void Redo();
    // The offered game: play on from it, or start a new one in its place.
    void Continue();
    void NewGame();

protected:
    void Start() override;
    // Each frame: Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo; the undo, redo, continue and
    // new-game buttons follow what the board can do.
    void Update() override;

private:
    void TakeUndoKeys();
    void UpdateBestTime(int rank);
};

} // namespace Game
