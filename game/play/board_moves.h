#pragma once
// Which tiles a touch slides, and where: the run of cells between the touched tile and the empty
// cell, and the direction the run moves.

#include "game/play/board.h"

#include <vector>

namespace Game {

// A slide direction in screen terms: x to the right, y upwards (up is towards row 0).
struct Direction {
    int x = 0;
    int y = 0;
    bool operator==(const Direction&) const = default;
};

inline constexpr Direction kNoDirection{0, 0};
inline constexpr Direction kLeft{-1, 0};
inline constexpr Direction kRight{1, 0};
inline constexpr Direction kUp{0, 1};
inline constexpr Direction kDown{0, -1};

// The cell a tile reaches after sliding one cell in a direction.
constexpr Cell Step(Cell cell, Direction dir) {
    return {cell.row - dir.y, cell.col + dir.x};
}

struct MovingRun {
    Direction dir;
    std::vector<Cell> cells; // in ascending column (row) order
    bool operator==(const MovingRun&) const = default;
};

// The run a touch on `touched` slides with the empty cell at `blank`: every cell from the touched one
// up to the one next to the empty cell, keeping only cells on the board. A touch out of line with
// the empty cell, or on it, gives no cells and no direction.
MovingRun SelectMovingRun(int rank, Cell touched, Cell blank);

} // namespace Game
