#include "game/screens/replay_form.h"

#include "engine/ui/text.h"
#include "framework/ui/ui_manager.h"
#include "game/play/replay_board.h"
#include "game/rules/clock_text.h"
#include "game/screens/cover_form.h"
#include "game/screens/stats_text.h"
#include "platform/localization/localization.h"

#include <string>

namespace Game {

void ReplayForm::Reflect(engine::TypeBuilder<ReplayForm>& t) {
    t.Field("replayBoard", &ReplayForm::replayBoard)
        .Field("title", &ReplayForm::title)
        .Field("solveTime", &ReplayForm::solveTime)
        .Field("playLabel", &ReplayForm::playLabel)
        .Field("speedLabel", &ReplayForm::speedLabel)
        .Method("PlayOrPause", &ReplayForm::PlayOrPause)
        .Method("StepForward", &ReplayForm::StepForward)
        .Method("StepBack", &ReplayForm::StepBack)
        .Method("NextSpeed", &ReplayForm::NextSpeed)
        .Method("Back", &ReplayForm::Back);
}

void ReplayForm::PlayOrPause() {
    if (ReplayBoard* board = replayBoard.Lock()) {
        board->PlayOrPause();
    }
    Show();
}

void ReplayForm::StepForward() {
    if (ReplayBoard* board = replayBoard.Lock()) {
        board->StepForward();
    }
    Show();
}

void ReplayForm::StepBack() {
    if (ReplayBoard* board = replayBoard.Lock()) {
        board->StepBack();
    }
    Show();
}

void ReplayForm::NextSpeed() {
    if (ReplayBoard* board = replayBoard.Lock()) {
        board->NextSpeed();
    }
    Show();
}

void ReplayForm::Back() {
    CoverForm::OpenStatisticsOnEntry();
    TOOLS::UIManager::GetInstance().LoadScene("CoverScene");
}

void ReplayForm::Update() {
    Show();
}

void ReplayForm::Show() {
    using platform::localization::Localization;
    const ReplayBoard* board = replayBoard.Lock();
    const Replay* replay = board != nullptr ? board->Playing() : nullptr;
    if (replay == nullptr || !board->Shown() || !board->ShownSolve()) {
        return;
    }
    const auto setText = [](engine::Ref<engine::Text>& label, const std::string& text) {
        if (engine::Text* shown = label.Lock(); shown != nullptr && shown->text != text) {
            shown->text = text;
        }
    };
    const ReplayBoard::Choice choice = *board->Shown();
    const std::string rank = std::to_string(choice.rank);
    setText(title, FillIn(Localization::Translate(choice.which == ReplayBoard::Which::Best ? "replay.best"
                                                                                           : "replay.last"),
                          {{"rank", rank + " × " + rank}}));
    setText(solveTime, ClockText(static_cast<float>(board->ShownSolve()->milliseconds) / 1000.0f));
    const char* playKey = replay->Finished() ? "replay.again"
                          : replay->Paused() ? "replay.play"
                                             : "replay.pause";
    setText(playLabel, Localization::Translate(playKey));
    setText(speedLabel, std::to_string(replay->Speed()) + "×");
}

} // namespace Game
