#pragma once
// The optimal search for a 3 x 3 block, used by the solver.

#include "game/rules/solver.h"

#include <array>
#include <optional>
#include <vector>

namespace Game {

// Values in row-major order, tile v (1..8) at home in cell v - 1, 0 for the empty cell. The fewest
// moves of the empty cell that bring every tile home; none when the block is not solvable.
std::optional<std::vector<Direction>> SolveThreeByThree(const std::array<int, 9>& cells);

} // namespace Game
