#pragma once
// Moving one tile, or the empty cell, to a cell without disturbing locked cells: the steps the solver
// shrinks a board with. Both search by breadth first over unlocked cells, so the moves are the fewest
// for that goal.

#include "game/rules/solver.h"

#include <vector>

namespace Game {

// Moves the empty cell over unlocked cells until `tile` stands on `target`. The moves are applied to
// the board and appended to `steps`. False, with the board unchanged, when that cannot be done.
// `locked` holds one flag per cell, in row-major order.
bool PlaceTile(Board& board, const std::vector<bool>& locked, int tile, Cell target,
               std::vector<Direction>& steps);

// Moves the empty cell over unlocked cells to `target`, as PlaceTile does.
bool MoveBlank(Board& board, const std::vector<bool>& locked, Cell target, std::vector<Direction>& steps);

} // namespace Game
