#pragma once
// Counts the game keeps for good (games started and won, moves) stop at the largest int instead of
// wrapping round to a negative number, which no saved file could hold.

#include <limits>

namespace Game {

constexpr void SaturatingIncrement(int& count) {
    if (count < std::numeric_limits<int>::max()) {
        ++count;
    }
}

} // namespace Game
