#include "game/screens/stats_form.h"

#include "engine/ui/text.h"
#include "framework/core/node_helper.h"
#include "framework/ui/ui_manager.h"
#include "game/play/replay_board.h"
#include "game/rules/board.h"
#include "game/rules/clock_text.h"
#include "game/screens/best_time_text.h"
#include "game/state/game_manager.h"

#include <string>

namespace Game {

namespace {

struct Figures {
    RankStats stats;
    Averages averages;
};

struct Row {
    const char* name;
    std::string (*figure)(int rank, const Figures& figures);
};

constexpr Row kRows[] = {
    {"Started", [](int, const Figures& f) { return std::to_string(f.stats.started); }},
    {"Won", [](int, const Figures& f) { return std::to_string(f.stats.won); }},
    {"BestTime", [](int rank, const Figures&) { return BestTimeOf(rank); }},
    {"FewestMoves", [](int rank, const Figures&) { return FewestMovesOf(rank); }},
    {"MeanTime",
     [](int, const Figures& f) {
         const std::optional<double> mean = MeanWinTime(f.stats);
         return mean ? ClockText(static_cast<float>(*mean)) : std::string("-");
     }},
    {"BestAo5", [](int, const Figures& f) { return AverageText(f.averages.best5); }},
    {"Ao5", [](int, const Figures& f) { return AverageText(f.averages.current5); }},
    {"BestAo12", [](int, const Figures& f) { return AverageText(f.averages.best12); }},
    {"Ao12", [](int, const Figures& f) { return AverageText(f.averages.current12); }},
};

void PlayBack(ReplayBoard::Which which, int rank) {
    ReplayBoard::Choose({.rank = rank, .which = which});
    TOOLS::UIManager::GetInstance().LoadScene("ReplayScene");
}

} // namespace

void StatsForm::Reflect(engine::TypeBuilder<StatsForm>& t) {
    t.Method("ReplayBest", &StatsForm::ReplayBest).Method("ReplayLast", &StatsForm::ReplayLast);
}

void StatsForm::ReplayBest(int rank) {
    PlayBack(ReplayBoard::Which::Best, rank);
}

void StatsForm::ReplayLast(int rank) {
    PlayBack(ReplayBoard::Which::Last, rank);
}

void StatsForm::Start() {
    BaseUIForm::Start();
    const GameManager& manager = GameManager::GetInstance();
    const Progress* progress = manager.GetProgress();
    const History* history = manager.GetHistory();
    for (int rank = kMinRank; rank <= kMaxRank; ++rank) {
        const Figures figures{.stats = progress != nullptr ? StatsOf(*progress, rank) : RankStats{},
                              .averages = history != nullptr ? AveragesOf(*history, rank) : Averages{}};
        for (const Row& row : kRows) {
            const std::string name = row.name + std::to_string(rank);
            if (auto* text =
                    TOOLS::NodeHelper::GetTheChildNodeComponentScript<engine::Text>(gameObject(), name)) {
                text->text = row.figure(rank, figures);
            }
        }
        ShowReplayButtons(rank);
    }
}

void StatsForm::ShowReplayButtons(int rank) {
    const History* history = GameManager::GetInstance().GetHistory();
    for (const ReplayBoard::Which which : {ReplayBoard::Which::Best, ReplayBoard::Which::Last}) {
        const bool playable =
            history != nullptr && ReplayBoard::SolveOf(*history, {.rank = rank, .which = which}) != nullptr;
        const std::string name =
            std::string(which == ReplayBoard::Which::Best ? "ReplayBest" : "ReplayLast") +
            std::to_string(rank);
        if (engine::Transform* button = TOOLS::NodeHelper::FindTheChildNode(gameObject(), name)) {
            button->gameObject().SetActive(playable);
        }
        if (engine::Transform* dash = TOOLS::NodeHelper::FindTheChildNode(gameObject(), name + "None")) {
            dash->gameObject().SetActive(!playable);
        }
    }
}

} // namespace Game
