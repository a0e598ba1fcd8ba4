#pragma once
// The one step type of the rules: a step of one cell up, down, left or right. It is written in screen
// terms (x to the right, y upwards), so that the tiles can slide by it, and "up" is towards row 0.
// A slide, a move of the empty cell, an arrow key and a step of the solver are all a Direction.

#include <array>

namespace Game {

struct Cell {
    int row = 0;
    int col = 0;
    bool operator==(const Cell&) const = default;
};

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

// The four steps, in the order searches try them.
inline constexpr std::array<Direction, 4> kDirections{kUp, kDown, kLeft, kRight};

constexpr Direction Opposite(Direction dir) {
    return {-dir.x, -dir.y};
}

// The cell one step from `cell`; it may lie off the board.
constexpr Cell Step(Cell cell, Direction dir) {
    return {cell.row - dir.y, cell.col + dir.x};
}

} // namespace Game
