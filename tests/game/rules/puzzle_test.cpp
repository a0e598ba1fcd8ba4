#include "game/rules/puzzle.h"

#include "game/rules/board_shuffle.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace Game {
namespace {

// Touches on random cells of a shuffled board: undoing them all brings back the start, redoing
// them all the end, each slide counting as a move.
TEST(Puzzle, UndoAndRedoWalkBackAndForthThroughEveryTouch) {
    std::mt19937 random(14);
    for (int rank = kMinRank; rank <= kMaxRank; ++rank) {
        SCOPED_TRACE(rank);
        const Board start = Shuffle(rank, 500, rank);
        Puzzle puzzle(start);
        std::uniform_int_distribution<int> pick(0, rank - 1);
        std::vector<Board> seen{start};
        for (int i = 0; i < 60; ++i) {
            if (puzzle.Touch({pick(random), pick(random)})) {
                seen.push_back(puzzle.Position());
            }
        }
        const int slides = static_cast<int>(seen.size()) - 1;
        ASSERT_GT(slides, 10);
        EXPECT_EQ(puzzle.Moves(), slides);
        EXPECT_FALSE(puzzle.CanRedo());

        for (int i = slides - 1; i >= 0; --i) {
            ASSERT_TRUE(puzzle.CanUndo());
            ASSERT_TRUE(puzzle.Undo());
            ASSERT_EQ(puzzle.Position(), seen[static_cast<std::size_t>(i)]) << "undo back to " << i;
        }
        EXPECT_FALSE(puzzle.CanUndo());
        EXPECT_FALSE(puzzle.Undo()) << "nothing left to undo";
        for (int i = 1; i <= slides; ++i) {
            ASSERT_TRUE(puzzle.Redo());
            ASSERT_EQ(puzzle.Position(), seen[static_cast<std::size_t>(i)]) << "redo to " << i;
        }
        EXPECT_FALSE(puzzle.Redo());
        EXPECT_EQ(puzzle.Moves(), 3 * slides);
    }
}

TEST(Puzzle, AnUndoneRunSlidesBackTheWholeRunTheOtherWay) {
    Puzzle puzzle(Board::Solved(4));
    EXPECT_EQ(puzzle.Touch({3, 0}), (MovingRun{kRight, {{3, 0}, {3, 1}, {3, 2}}}));
    EXPECT_EQ(puzzle.Undo(), (MovingRun{kLeft, {{3, 1}, {3, 2}, {3, 3}}}));
    EXPECT_EQ(puzzle.Position(), Board::Solved(4));
    EXPECT_EQ(puzzle.Redo(), (MovingRun{kRight, {{3, 0}, {3, 1}, {3, 2}}}));
}

TEST(Puzzle, ANewSlideDropsTheRedoButATouchThatMovesNothingKeepsIt) {
    Puzzle puzzle(Board::Solved(3), 7);
    puzzle.Touch({2, 0});
    puzzle.Undo();
    EXPECT_FALSE(puzzle.Touch({0, 0})) << "out of line";
    EXPECT_TRUE(puzzle.CanRedo());
    EXPECT_EQ(puzzle.Moves(), 9) << "counting on from the moves it was given";

    puzzle.Touch({1, 2});
    EXPECT_FALSE(puzzle.CanRedo());
    EXPECT_FALSE(puzzle.Redo());
    EXPECT_EQ(puzzle.Moves(), 10);
}

// A count that wrapped to a negative number would make the saved game unreadable.
TEST(Puzzle, MovesStopAtTheLargestCountInsteadOfWrapping) {
    constexpr int kMost = std::numeric_limits<int>::max();
    Puzzle puzzle(Board::Solved(3), kMost - 1);
    ASSERT_TRUE(puzzle.Touch({2, 1}));
    ASSERT_TRUE(puzzle.Undo());
    ASSERT_TRUE(puzzle.Redo());
    EXPECT_EQ(puzzle.Moves(), kMost);
}

} // namespace
} // namespace Game
