#pragma once
// The best-time rule of a won game.

#include <optional>

namespace Game {

// The best time to store after a win in gameTime seconds, or none when the record stands. There is a
// new record when there was none (0) or the old one is larger than the unrounded time; it is stored
// as the clock shows it (RoundedClockTime), so a time that shows "0.0" stores 0, which reads as none.
std::optional<float> RecordAfterWin(float record, float gameTime);

} // namespace Game
