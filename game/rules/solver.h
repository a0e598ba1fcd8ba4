#pragma once
// The placement solver: the touches that bring every tile home under the game's own move rule, for
// any rank, fast but far from optimal (solution.h gives optimal or near optimal ones where they can be
// had; this one is their fallback).
//
// Ranks 4 to 6 are reduced to the bottom-right 3 x 3 block: the top row, then the left column, of the
// unsolved part are placed tile by tile, each by a breadth-first search over the tile's and the empty
// cell's positions that never disturbs tiles already placed; the 3 x 3 block is then solved in the
// fewest single-tile moves by the distance table, and consecutive moves in one line are merged into
// one touch. Any rank-6 position takes a few milliseconds at most.

#include "game/rules/board.h"

#include <optional>
#include <vector>

namespace Game {

// True when the tiles can be brought home by legal slides: the permutation's parity matches the
// parity of the empty cell's distance from the bottom right.
bool IsSolvable(const Board& board);

// The moves of the empty cell that solve the board (fewest possible for rank 3); none when the board
// cannot be solved.
std::optional<std::vector<Direction>> SolveSteps(const Board& board);

// Turns moves of the empty cell starting at `blank` into touches: moves that undo each other are
// dropped, and each run of moves in one direction becomes one touch on the cell the run ends on.
std::vector<Cell> TouchesForSteps(Cell blank, const std::vector<Direction>& steps);

// The touches that solve the board; none when it cannot be solved.
std::optional<std::vector<Cell>> SolveTouches(const Board& board);

} // namespace Game
