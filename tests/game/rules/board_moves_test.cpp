#include "game/rules/board_moves.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

struct RunCase {
    const char* name;
    int rank;
    Cell touched;
    Cell blank;
    MovingRun expected;
};

TEST(MovingRun, SelectsTheCellsBetweenTheTouchAndTheEmptyCell) {
    const RunCase cases[] = {
        {"empty cell left of the touch", 4, {1, 3}, {1, 1}, {kLeft, {{1, 2}, {1, 3}}}},
        {"empty cell right of the touch", 4, {1, 0}, {1, 1}, {kRight, {{1, 0}}}},
        {"empty cell above the touch", 4, {3, 1}, {1, 1}, {kUp, {{2, 1}, {3, 1}}}},
        {"empty cell below the touch", 4, {0, 1}, {1, 1}, {kDown, {{0, 1}}}},
        {"farthest tile of a row", 6, {5, 0}, {5, 5}, {kRight, {{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}}}},
        {"farthest tile of a column", 5, {0, 4}, {4, 4}, {kDown, {{0, 4}, {1, 4}, {2, 4}, {3, 4}}}},
        {"neighbour above the empty cell", 3, {1, 2}, {2, 2}, {kDown, {{1, 2}}}},
        {"tile out of line", 4, {2, 2}, {1, 1}, {kNoDirection, {}}},
        {"touch on the empty cell", 4, {1, 1}, {1, 1}, {kNoDirection, {}}},
        {"cells off the board are left out", 4, {1, 6}, {1, 1}, {kLeft, {{1, 2}, {1, 3}}}},
    };
    for (const RunCase& c : cases) {
        EXPECT_EQ(SelectMovingRun(c.rank, c.touched, c.blank), c.expected) << c.name;
    }
}

TEST(MovingRun, EachTileOfTheRunStepsOntoTheNextCellTowardsTheEmptyCell) {
    const Cell blank{2, 0};
    const MovingRun run = SelectMovingRun(3, {2, 2}, blank);
    ASSERT_EQ(run.cells.size(), 2u);
    EXPECT_EQ(Step(run.cells.front(), run.dir), blank);
    EXPECT_EQ(Step(Cell{0, 1}, kUp), (Cell{-1, 1}));
    EXPECT_EQ(Step(Cell{0, 1}, kDown), (Cell{1, 1}));
}

} // namespace
} // namespace Game
