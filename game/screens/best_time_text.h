#pragma once
// The records of a rank as the screens show them: the best time "0.0" formatted, the fewest moves
// as a whole number, "-" without a record.

#include <string>

namespace Game {

std::string BestTimeOf(int rank);
std::string FewestMovesOf(int rank);

} // namespace Game
