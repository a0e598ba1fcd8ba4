#pragma once
// Which tiles a touch slides, and where: the run of cells between the touched tile and the empty
// cell, and the direction the run moves.

#include "game/rules/direction.h"

#include <vector>

namespace Game {

struct MovingRun {
    Direction dir;
    std::vector<Cell> cells; // in ascending column (row) order
    // True when the touch slides something.
    explicit operator bool() const { return !cells.empty(); }
    bool operator==(const MovingRun&) const = default;
};

// The run a touch on `touched` slides with the empty cell at `blank`: every cell from the touched one
// up to the one next to the empty cell, keeping only cells on the board. A touch out of line with
// the empty cell, or on it, gives no cells and no direction.
MovingRun SelectMovingRun(int rank, Cell touched, Cell blank);

} // namespace Game
