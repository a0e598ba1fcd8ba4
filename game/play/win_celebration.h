#pragma once
// The celebration of a won game, all of it inside the half second before the win form opens: once
// the last slide has ended, the missing tile grows into the empty corner, and a wave of small
// bounces runs over the board from the top-left corner to the bottom-right one. Plain arithmetic on
// the time since the win, so it is tested without a board.

#include "game/rules/direction.h"

namespace Game {

// When it is over, well before the win form (0.5 s after the win).
inline constexpr float kCelebrationSeconds = 0.46f;

// A tile's scale `seconds` after the win: 1 but for its bounce as the wave passes its cell.
float TileScaleInCelebration(float seconds, Cell cell, int rank);
// The missing tile's: 0 until it comes, then growing, with a small overshoot, to 1, and bouncing
// with the wave in the corner.
float LastTileScaleInCelebration(float seconds, int rank);

} // namespace Game
