#pragma once
// The shuffle: a random walk of the empty cell over the solved board, then straight back to the
// bottom right. Every step is a legal slide, so every shuffled board is solvable.

#include "game/rules/board.h"

#include <cstdint>
#include <functional>

namespace Game {

// The random walk alone: randCount steps (one step when randCount <= 0), the empty cell left where
// the walk ends. Each step re-orders the four directions by a random key in {-1, 0} (stable, so equal
// keys keep their order, and the order carries over to the next step) and takes the first one that
// stays on the board. The seed is the millisecond tick count: equal seeds make equal walks.
Board RandomWalk(int rank, int randCount, std::int32_t seed);

// Walks the empty cell right to the last column, then down to the bottom right.
void WalkBlankHome(Board& board);

// RandomWalk followed by WalkBlankHome.
Board Shuffle(int rank, int randCount, std::int32_t seed);

// Three or more tiles at home make a rank-3 shuffle too easy.
bool CheckNeedReshuffle(const Board& board);

// The shuffled position for a new game. Rank 3 shuffles again while CheckNeedReshuffle holds, ten
// shuffles at most, and keeps the tenth whatever it shows; ranks 4 to 6 shuffle once. Every shuffle
// is seeded with a fresh reading of tickCount, so shuffles within one millisecond repeat the same
// walk. Any position may come out, the solved board included: a game dealt solved is won by a
// slide and the slide back.
Board ShuffleForRank(int rank, int moveTimes, const std::function<std::int32_t()>& tickCount);

inline constexpr int kMaxRank3Shuffles = 10;

// Milliseconds since an arbitrary start, wrapping like a 32-bit tick counter.
std::int32_t MillisecondTickCount();

} // namespace Game
