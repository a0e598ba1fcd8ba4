#include "game/screens/stats_text.h"

#include "game/rules/clock_text.h"
#include "game/screens/best_time_text.h"
#include "game/state/game_manager.h"
#include "platform/localization/localization.h"

#include <algorithm>

namespace Game {

std::string FillIn(std::string_view pattern,
                   std::initializer_list<std::pair<std::string_view, std::string>> values) {
    std::string text;
    while (!pattern.empty()) {
        const std::size_t open = pattern.find('{');
        const std::size_t close = pattern.find('}', open);
        if (open == std::string_view::npos || close == std::string_view::npos) {
            text += pattern;
            break;
        }
        text += pattern.substr(0, open);
        const std::string_view name = pattern.substr(open + 1, close - open - 1);
        const auto value =
            std::find_if(values.begin(), values.end(), [name](const auto& v) { return v.first == name; });
        text += value != values.end() ? value->second : std::string(pattern.substr(open, close - open + 1));
        pattern.remove_prefix(close + 1);
    }
    return text;
}

std::string StatsLineOf(int rank) {
    using platform::localization::Localization;
    const Progress* progress = GameManager::GetInstance().GetProgress();
    const RankStats stats = progress != nullptr ? StatsOf(*progress, rank) : RankStats{};
    if (stats.started == 0 && stats.won == 0) {
        return Localization::Translate("cover.stats_none");
    }
    return FillIn(Localization::Translate("cover.stats"), {{"won", std::to_string(stats.won)},
                                                           {"started", std::to_string(stats.started)},
                                                           {"moves", FewestMovesOf(rank)}});
}

std::string SessionAverageLineOf(int rank) {
    using platform::localization::Localization;
    const GameManager& manager = GameManager::GetInstance();
    const History* history = manager.GetHistory();
    if (history == nullptr) {
        return {};
    }
    const Averages session = AveragesOf(*history, rank, manager.SessionStart(rank));
    if (session.current5.kind != Average::Kind::None) {
        return FillIn(Localization::Translate("battle.ao5"), {{"time", AverageText(session.current5)}});
    }
    if (session.solves == 0) {
        return {};
    }
    return FillIn(Localization::Translate("battle.ao5_count"), {{"count", std::to_string(session.solves)}});
}

} // namespace Game
