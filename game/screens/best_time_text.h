#pragma once
// The best time of a rank as the screens show it: "0.0" formatted, "-" without a record.

#include <string>

namespace Game {

std::string BestTimeOf(int rank);

} // namespace Game
