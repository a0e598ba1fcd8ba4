#pragma once
// The battle scene's heads-up display: the best time, the start button (which makes the board
// playable) and the restart button.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class Text;
}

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

    void Play();
    void Restart();

protected:
    void Start() override;

private:
    void UpdateBestTime(int rank);
};

} // namespace Game
