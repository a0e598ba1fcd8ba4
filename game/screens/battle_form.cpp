#include "game/screens/battle_form.h"

#include "engine/core/scene_data.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_manager.h"
#include "game/play/battle.h"
#include "game/rules/clock_text.h"
#include "game/screens/best_time_text.h"
#include "game/screens/confirm_form.h"
#include "game/screens/stats_text.h"
#include "game/screens/usable_button.h"
#include "platform/localization/localization.h"

#include <string>

namespace Game {

void BattleForm::Reflect(engine::TypeBuilder<BattleForm>& t) {
    t.Field("record", &BattleForm::record)
        .Field("sessionAverage", &BattleForm::sessionAverage)
        .Field("restartBtn", &BattleForm::restartBtn)
        .Field("startBtn", &BattleForm::startBtn)
        .Field("battle", &BattleForm::battle)
        .Field("undoBtn", &BattleForm::undoBtn)
        .Field("redoBtn", &BattleForm::redoBtn)
        .Field("continueBtn", &BattleForm::continueBtn)
        .Field("continueDetail", &BattleForm::continueDetail)
        .Field("confirmPrefab", &BattleForm::confirmPrefab)
        .Method("Play", &BattleForm::Play)
        .Method("Restart", &BattleForm::Restart)
        .Method("Undo", &BattleForm::Undo)
        .Method("Redo", &BattleForm::Redo)
        .Method("Continue", &BattleForm::Continue);
}

namespace {

void ShowActive(engine::GameObject* object, bool active) {
    if (object != nullptr && object->activeSelf() != active) {
        object->SetActive(active);
    }
}

// "12.5 s · 30 moves"
std::string KeptGameText(const GameInProgress& kept) {
    using platform::localization::Localization;
    const std::string pattern =
        Localization::Translate(kept.moves == 1 ? "battle.kept_game_one_move" : "battle.kept_game");
    return FillIn(pattern, {{"time", ClockText(kept.gameTime)}, {"moves", std::to_string(kept.moves)}});
}

} // namespace

void BattleForm::Start() {
    UpdateBestTime(Battle::rank);
}

void BattleForm::Update() {
    TakeUndoKeys();
    if (const History* history = GameManager::GetInstance().GetHistory();
        history != nullptr && NewestOrdinal(*history, Battle::rank) != shownOrdinal_) {
        UpdateBestTime(Battle::rank); // a game was won
    }
    const Battle* board = battle.Lock();
    const bool playing = board != nullptr && board->TakesMoves();
    ShowUsable(undoBtn.Lock(), playing && board->CanUndo());
    ShowUsable(redoBtn.Lock(), playing && board->CanRedo());
    ShowOffer(board != nullptr ? board->OfferedGame() : nullptr);
}

void BattleForm::ShowOffer(const GameInProgress* kept) {
    const bool offered = kept != nullptr;
    if (offered == offerShown_) {
        return;
    }
    offerShown_ = offered;
    if (engine::Text* detail = continueDetail.Lock(); detail != nullptr && offered) {
        detail->text = KeptGameText(*kept);
    }
    ShowActive(continueBtn.Lock(), offered);
    PlaceStartButton(offered);
}

void BattleForm::PlaceStartButton(bool besideContinue) {
    engine::RectTransform* start = startBtn ? startBtn->rectTransform() : nullptr;
    const engine::RectTransform* beside = continueBtn ? continueBtn->rectTransform() : nullptr;
    if (start == nullptr || beside == nullptr) {
        return;
    }
    if (!startPlace_) {
        startPlace_ = std::pair{start->anchoredPosition().x, start->sizeDelta};
    }
    const float across = besideContinue ? -beside->anchoredPosition().x : startPlace_->first;
    start->SetAnchoredPosition({across, start->anchoredPosition().y});
    start->sizeDelta = besideContinue ? beside->sizeDelta : startPlace_->second;
}

void BattleForm::Continue() {
    Battle* board = battle.Lock();
    if (board == nullptr || !board->OffersSavedGame()) {
        return;
    }
    board->ContinueSavedGame();
    Deal();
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
    const History* history = GameManager::GetInstance().GetHistory();
    shownOrdinal_ = history != nullptr ? NewestOrdinal(*history, rank) : 0;
    if (engine::Text* line = sessionAverage.Lock()) {
        line->text = SessionAverageLineOf(rank);
    }
}

void BattleForm::Play() {
    if (const Battle* board = battle.Lock(); board != nullptr && board->OffersSavedGame()) {
        Ask("new_game", &BattleForm::Deal);
        return;
    }
    Deal();
}

void BattleForm::Deal() {
    battle->ShuffleBoxes();
    restartBtn->SetActive(true);
    Battle::pauseUpdate = false;
    startBtn->SetActive(false);
    ShowOffer(battle->OfferedGame());
}

void BattleForm::Restart() {
    if (const Battle* board = battle.Lock(); board != nullptr && board->GameUnderWay()) {
        Ask("restart", &BattleForm::RestartNow);
        return;
    }
    RestartNow();
}

void BattleForm::RestartNow() {
    if (Battle* board = battle.Lock()) {
        board->Abandon();
    }
    TOOLS::UIManager::GetInstance().LoadScene("BattleScene");
}

void BattleForm::Ask(std::string_view what, void (BattleForm::*action)()) {
    if (!confirmPrefab) {
        (this->*action)();
        return;
    }
    ConfirmForm* form = TOOLS::UIManager::GetInstance().PopForm<ConfirmForm>(*confirmPrefab);
    if (form == nullptr) {
        return;
    }
    const std::string key = "confirm." + std::string(what);
    form->Ask(key + "_title", key + "_detail", key, [self = engine::Ref<BattleForm>(*this), action] {
        if (BattleForm* battleForm = self.Lock()) {
            (battleForm->*action)();
        }
    });
}

} // namespace Game
