#include "game/screens/best_time_text.h"

#include "game/rules/clock_text.h"
#include "game/state/game_manager.h"

namespace Game {

std::string BestTimeOf(int rank) {
    return BestTimeText(GameManager::GetInstance().GetRecord(rank));
}

std::string FewestMovesOf(int rank) {
    const Progress* progress = GameManager::GetInstance().GetProgress();
    const int fewest = progress != nullptr ? StatsOf(*progress, rank).fewestMoves : 0;
    return fewest == 0 ? "-" : std::to_string(fewest);
}

} // namespace Game
