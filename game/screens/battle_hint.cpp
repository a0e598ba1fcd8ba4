#include "game/screens/battle_hint.h"

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/play/battle.h"
#include "game/play/hint_service.h"
#include "game/rules/four_by_four_heuristic.h"
#include "game/screens/usable_button.h"
#include "game/state/game_manager.h"
#include "platform/localization/localization.h"

#include <algorithm>

namespace Game {

using platform::localization::Localization;

void BattleHint::Reflect(engine::TypeBuilder<BattleHint>& t) {
    t.Field("battle", &BattleHint::battle)
        .Field("hintBtn", &BattleHint::hintBtn)
        .Field("hintText", &BattleHint::hintText)
        .Method("ShowHint", &BattleHint::ShowHint);
}

BattleHint::Count BattleHint::CountOf(const Solution& solution) {
    return solution.optimal ? Count::Exact : solution.nearOptimal ? Count::Rough : Count::None;
}

std::string BattleHint::LabelFor(int left, Count count) {
    if (count == Count::None) {
        return Localization::Translate("battle.hint_next");
    }
    // One touch left solves the board: no solution is shorter.
    if (left == 1) {
        return Localization::Translate("battle.hint_one_move");
    }
    std::string text =
        Localization::Translate(count == Count::Exact ? "battle.hint_moves" : "battle.hint_about");
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) {
        text.replace(at, 3, std::to_string(left));
    }
    return text;
}

void BattleHint::Update() {
    const Battle* board = battle.Lock();
    const bool playing = board != nullptr && board->TakesMoves() && !board->IsCompelete();
    ShowUsable(hintBtn.Lock(), playing);
    if (playing && engine::Input::GetKeyDown(engine::Key::H) && !engine::Input::ControlHeld()) {
        ShowHint();
    }
    if (shownFor_ && (board == nullptr || board->Position() != *shownFor_)) {
        shownFor_.reset();
        SetLabel("");
        HintService::GetInstance().Cancel();
    }
    // With the pause form's switch on, every position the game comes to is marked, once.
    const Progress* progress = GameManager::GetInstance().GetProgress();
    if (playing && progress != nullptr && progress->keepShowingHints && autoShownFor_ != board->Position()) {
        autoShownFor_ = board->Position();
        ShowHint();
    }
}

void BattleHint::OnDestroy() {
    if (const engine::Ref<HintService> service = HintService::ExistingInstance()) {
        service->Cancel();
    }
}

void BattleHint::ShowHint() {
    Battle* board = battle.Lock();
    if (board == nullptr || !board->TakesMoves() || board->IsCompelete() || ShowFromSolution()) {
        return;
    }
    shownFor_ = board->Position();
    // The first hint of the run on a board larger than 3 x 3 waits for the databases to be built.
    const bool preparing = board->Position().Rank() >= 4 && !FourByFourHeuristic::Ready();
    SetLabel(Localization::Translate(preparing ? "battle.hint_preparing" : "battle.hint_thinking"));
    HintService::GetInstance().Request(
        board->Position(), [self = engine::Ref<BattleHint>(*this)](const Board& position,
                                                                   const std::optional<Solution>& solution) {
            if (BattleHint* hint = self.Lock()) {
                hint->Answered(position, solution);
            }
        });
}

bool BattleHint::ShowFromSolution() {
    Battle* board = battle.Lock();
    const auto at = std::find(path_.begin(), path_.end(), board->Position());
    if (at == path_.end()) {
        return false;
    }
    const std::size_t step = static_cast<std::size_t>(at - path_.begin());
    board->MarkHint(touches_[step]);
    shownFor_ = board->Position();
    SetLabel(LabelFor(static_cast<int>(touches_.size() - step), count_));
    return true;
}

void BattleHint::Answered(const Board& position, const std::optional<Solution>& solution) {
    const Battle* board = battle.Lock();
    if (board == nullptr || board->Position() != position || !solution || solution->touches.empty()) {
        SetLabel("");
        shownFor_.reset();
        return;
    }
    path_.assign(1, position);
    touches_ = solution->touches;
    count_ = CountOf(*solution);
    Board played = position;
    for (std::size_t i = 0; i + 1 < touches_.size(); ++i) {
        played.Touch(touches_[i]);
        path_.push_back(played);
    }
    ShowFromSolution();
}

void BattleHint::SetLabel(const std::string& text) {
    if (engine::Text* label = hintText.Lock()) {
        label->text = text;
    }
}

} // namespace Game
