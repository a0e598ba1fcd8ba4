#include "game/rules/board_moves.h"

#include "game/rules/board.h"

#include <algorithm>

namespace Game {

namespace {

enum class Line { Row, Column };

// Collects the cells from..to along one row or column, in ascending order, keeping only those on
// the board. Clamping first keeps the loop short for touches far off the board.
MovingRun CollectRun(int rank, Direction dir, Line line, int fixed, int from, int to) {
    MovingRun run{.dir = dir, .cells = {}};
    for (int i = std::max(from, 0); i <= std::min(to, rank - 1); ++i) {
        const Cell cell = line == Line::Row ? Cell{fixed, i} : Cell{i, fixed};
        if (CheckRCValid(rank, cell)) {
            run.cells.push_back(cell);
        }
    }
    return run;
}

} // namespace

MovingRun SelectMovingRun(int rank, Cell touched, Cell blank) {
    const auto [r, c] = touched;
    const auto [br, bc] = blank;
    if (r == br && bc < c) {
        return CollectRun(rank, kLeft, Line::Row, r, bc + 1, c);
    }
    if (r == br && c < bc) {
        return CollectRun(rank, kRight, Line::Row, r, c, bc - 1);
    }
    if (c == bc && br < r) {
        return CollectRun(rank, kUp, Line::Column, c, br + 1, r);
    }
    if (c == bc && r < br) {
        return CollectRun(rank, kDown, Line::Column, c, r, br - 1);
    }
    return {};
}

} // namespace Game
