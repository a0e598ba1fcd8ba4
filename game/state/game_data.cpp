/*
 * Looks up and overwrites best times by rank; SetRecord stores the given time without comparing it
 * to the old one.
 */
#include "game/state/game_data.h"

namespace Game {

float GetRecord(const GameData& data, int rank) {
    const auto found = data.rts.find(rank);
    return found == data.rts.end() ? 0.0f : found->second;
}

void SetRecord(GameData& data, int rank, float time) {
    const auto found = data.rts.find(rank);
    if (found != data.rts.end()) {
        found->second = time;
    }
}

} // namespace Game
