/*
 * Shows the best time for the current rank when the scene starts, and handles the start and
 * restart buttons. The rank and the pause flag are static members of Battle, so they are shared
 * rather than held per form.
 */
#include "game/screens/battle_form.h"

#include "engine/ui/text.h"
#include "framework/ui/ui_manager.h"
#include "game/play/battle.h"
#include "game/screens/best_time_text.h"

namespace Game {

void BattleForm::Reflect(engine::TypeBuilder<BattleForm>& t) {
    t.Field("record", &BattleForm::record)
        .Field("restartBtn", &BattleForm::restartBtn)
        .Field("startBtn", &BattleForm::startBtn)
        .Field("battle", &BattleForm::battle)
        .Method("Play", &BattleForm::Play)
        .Method("Restart", &BattleForm::Restart);
}

void BattleForm::Start() {
    UpdateBestTime(Battle::rank);
}

void BattleForm::UpdateBestTime(int rank) {
    if (engine::Text* label = record.Lock()) {
        label->text = BestTimeOf(rank);
    }
}

void BattleForm::Play() {
    // The boxes are shuffled before pauseUpdate is cleared, so updates that heed the flag resume
    // on the shuffled board.
    battle->ShuffleBoxes();
    restartBtn->SetActive(true);
    Battle::pauseUpdate = false;
    startBtn->SetActive(false);
}

void BattleForm::Restart() {
    // Restarting loads the whole scene again instead of resetting the board in place.
    TOOLS::UIManager::GetInstance().LoadScene("BattleScene");
}

ENGINE_REGISTER_TYPE(Game::BattleForm)

} // namespace Game
