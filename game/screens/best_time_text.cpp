/*
 * Fetches the rank's record from the game manager and formats it with BestTimeText.
 */
#include "game/screens/best_time_text.h"

#include "game/play/clock_text.h"
#include "game/state/game_manager.h"

namespace Game {

std::string BestTimeOf(int rank) {
    return BestTimeText(GameManager::GetInstance().GetRecord(rank));
}

} // namespace Game
