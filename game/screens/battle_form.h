#pragma once
// The battle scene's heads-up display: the best time, the start button (which makes the board
// playable), the restart button, and the undo and redo buttons, each usable only while it has
// something to do.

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

    void Play();
    void Restart();
    void Undo();
    void Redo();

protected:
    void Start() override;
    // Each frame: Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo; the undo and redo buttons follow
    // what the board can do.
    void Update() override;

private:
    void TakeUndoKeys();
    void UpdateBestTime(int rank);
};

} // namespace Game
