#include "game/screens/stats_form.h"

#include "engine/ui/text.h"
#include "framework/core/node_helper.h"
#include "game/rules/board.h"
#include "game/rules/clock_text.h"
#include "game/screens/best_time_text.h"
#include "game/state/game_manager.h"

#include <string>

namespace Game {

namespace {

struct Row {
    const char* name;
    std::string (*figure)(int rank, const RankStats& stats);
};

constexpr Row kRows[] = {
    {"Started", [](int, const RankStats& stats) { return std::to_string(stats.started); }},
    {"Won", [](int, const RankStats& stats) { return std::to_string(stats.won); }},
    {"BestTime", [](int rank, const RankStats&) { return BestTimeOf(rank); }},
    {"FewestMoves", [](int rank, const RankStats&) { return FewestMovesOf(rank); }},
    {"MeanTime",
     [](int, const RankStats& stats) {
         const std::optional<double> mean = MeanWinTime(stats);
         return mean ? ClockText(static_cast<float>(*mean)) : std::string("-");
     }},
};

} // namespace

void StatsForm::Reflect(engine::TypeBuilder<StatsForm>&) {
}

void StatsForm::Start() {
    BaseUIForm::Start();
    const Progress* progress = GameManager::GetInstance().GetProgress();
    for (int rank = kMinRank; rank <= kMaxRank; ++rank) {
        const RankStats stats = progress != nullptr ? StatsOf(*progress, rank) : RankStats{};
        for (const Row& row : kRows) {
            const std::string name = row.name + std::to_string(rank);
            if (auto* text =
                    TOOLS::NodeHelper::GetTheChildNodeComponentScript<engine::Text>(gameObject(), name)) {
                text->text = row.figure(rank, stats);
            }
        }
    }
}

ENGINE_REGISTER_TYPE(Game::StatsForm)

} // namespace Game
