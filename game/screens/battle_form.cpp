#include "game/screens/battle_form.h"

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_manager.h"
#include "game/play/battle.h"
#include "game/screens/best_time_text.h"
#include "game/screens/usable_button.h"

namespace Game {

void BattleForm::Reflect(engine::TypeBuilder<BattleForm>& t) {
    t.Field("record", &BattleForm::record)
        .Field("restartBtn", &BattleForm::restartBtn)
        .Field("startBtn", &BattleForm::startBtn)
        .Field("battle", &BattleForm::battle)
        .Field("undoBtn", &BattleForm::undoBtn)
        .Field("redoBtn", &BattleForm::redoBtn)
        .Field("continueBtn", &BattleForm::continueBtn)
        .Field("newGameBtn", &BattleForm::newGameBtn)
        .Method("Play", &BattleForm::Play)
        .Method("Restart", &BattleForm::Restart)
        .Method("Undo", &BattleForm::Undo)
        .Method("Redo", &BattleForm::Redo)
        .Method("Continue", &BattleForm::Continue)
        .Method("NewGame", &BattleForm::NewGame);
}

namespace {

void ShowActive(engine::GameObject* object, bool active) {
    if (object != nullptr && object->activeSelf() != active) {
        object->SetActive(active);
    }
}

} // namespace

void BattleForm::Start() {
    UpdateBestTime(Battle::rank);
}

void BattleForm::Update() {
    TakeUndoKeys();
    const Battle* board = battle.Lock();
    const bool playing = board != nullptr && board->TakesMoves();
    ShowUsable(undoBtn.Lock(), playing && board->CanUndo());
    ShowUsable(redoBtn.Lock(), playing && board->CanRedo());
    const bool offered = board != nullptr && board->OffersSavedGame();
    ShowActive(continueBtn.Lock(), offered);
    ShowActive(newGameBtn.Lock(), offered);
    if (offered) {
        ShowActive(startBtn.Lock(), false);
    }
}

void BattleForm::Continue() {
    battle->ContinueSavedGame();
    restartBtn->SetActive(true);
    startBtn->SetActive(false);
}

void BattleForm::NewGame() {
    battle->DropSavedGame();
    Play();
}

void BattleForm::TakeUndoKeys() {
    using engine::Input;
    using engine::Key;
    if (!Input::ControlHeld()) {
        return;
    }
    const bool shift = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
    if (Input::GetKeyDown(Key::Y) || (shift && Input::GetKeyDown(Key::Z))) {
        Redo();
    } else if (Input::GetKeyDown(Key::Z)) {
        Undo();
    }
}

void BattleForm::Undo() {
    if (Battle* board = battle.Lock()) {
        board->Undo();
    }
}

void BattleForm::Redo() {
    if (Battle* board = battle.Lock()) {
        board->Redo();
    }
}

void BattleForm::UpdateBestTime(int rank) {
    if (engine::Text* label = record.Lock()) {
        label->text = BestTimeOf(rank);
    }
}

void BattleForm::Play() {
    battle->ShuffleBoxes();
    restartBtn->SetActive(true);
    Battle::pauseUpdate = false;
    startBtn->SetActive(false);
}

void BattleForm::Restart() {
    if (Battle* board = battle.Lock()) {
        board->Abandon();
    }
    TOOLS::UIManager::GetInstance().LoadScene("BattleScene");
}

ENGINE_REGISTER_TYPE(Game::BattleForm)

} // namespace Game
