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
            if (puzzle.Touch({pick(random), pick(random)}, 0)) {
                seen.push_back(puzzle.Position());
            }
        }
        const int slides = static_cast<int>(seen.size()) - 1;
        ASSERT_GT(slides, 10);
        EXPECT_EQ(puzzle.Moves(), slides);
        EXPECT_FALSE(puzzle.CanRedo());

        for (int i = slides - 1; i >= 0; --i) {
            ASSERT_TRUE(puzzle.CanUndo());
            ASSERT_TRUE(puzzle.Undo(0));
            ASSERT_EQ(puzzle.Position(), seen[static_cast<std::size_t>(i)]) << "undo back to " << i;
        }
        EXPECT_FALSE(puzzle.CanUndo());
        EXPECT_FALSE(puzzle.Undo(0)) << "nothing left to undo";
        for (int i = 1; i <= slides; ++i) {
            ASSERT_TRUE(puzzle.Redo(0));
            ASSERT_EQ(puzzle.Position(), seen[static_cast<std::size_t>(i)]) << "redo to " << i;
        }
        EXPECT_FALSE(puzzle.Redo(0));
        EXPECT_EQ(puzzle.Moves(), 3 * slides);
    }
}

TEST(Puzzle, AnUndoneRunSlidesBackTheWholeRunTheOtherWay) {
    Puzzle puzzle(Board::Solved(4));
    EXPECT_EQ(puzzle.Touch({3, 0}, 0), (MovingRun{kRight, {{3, 0}, {3, 1}, {3, 2}}}));
    EXPECT_EQ(puzzle.Undo(0), (MovingRun{kLeft, {{3, 1}, {3, 2}, {3, 3}}}));
    EXPECT_EQ(puzzle.Position(), Board::Solved(4));
    EXPECT_EQ(puzzle.Redo(0), (MovingRun{kRight, {{3, 0}, {3, 1}, {3, 2}}}));
}

TEST(Puzzle, ANewSlideDropsTheRedoButATouchThatMovesNothingKeepsIt) {
    Puzzle puzzle(Board::Solved(3), PuzzleSoFar{.moves = 7});
    puzzle.Touch({2, 0}, 0);
    puzzle.Undo(0);
    EXPECT_FALSE(puzzle.Touch({0, 0}, 0)) << "out of line";
    EXPECT_TRUE(puzzle.CanRedo());
    EXPECT_EQ(puzzle.Moves(), 9) << "counting on from the moves it was given";

    puzzle.Touch({1, 2}, 0);
    EXPECT_FALSE(puzzle.CanRedo());
    EXPECT_FALSE(puzzle.Redo(0));
    EXPECT_EQ(puzzle.Moves(), 10);
}

// A count that wrapped to a negative number would make the saved game unreadable.
TEST(Puzzle, MovesStopAtTheLargestCountInsteadOfWrapping) {
    constexpr int kMost = std::numeric_limits<int>::max();
    Puzzle puzzle(Board::Solved(3), PuzzleSoFar{.moves = kMost - 1, .tilesMoved = kMost - 1});
    ASSERT_TRUE(puzzle.Touch({2, 1}, 0));
    ASSERT_TRUE(puzzle.Undo(0));
    ASSERT_TRUE(puzzle.Redo(0));
    EXPECT_EQ(puzzle.Moves(), kMost);
    EXPECT_EQ(puzzle.TilesMoved(), kMost);
}

// The log holds every move, undos and redos too, as the cell the empty cell moved to and the
// clock it was made at; touching the logged cells again from the deal plays the same game.
TEST(Puzzle, EveryMoveIsLoggedWithItsTimeAndTheTilesItSlid) {
    Puzzle puzzle(Board::Solved(4));
    puzzle.Touch({3, 0}, 100);  // three tiles
    puzzle.Touch({0, 1}, 150);  // out of line: no move
    puzzle.Undo(400);           // three back
    puzzle.Redo(700);           // and again
    puzzle.Touch({2, 0}, 1200); // one
    EXPECT_EQ(puzzle.Moves(), 4);
    EXPECT_EQ(puzzle.TilesMoved(), 10);
    EXPECT_TRUE(puzzle.LogComplete());
    const MoveLog expected{{{3, 0}, 100}, {{3, 3}, 400}, {{3, 0}, 700}, {{2, 0}, 1200}};
    EXPECT_EQ(puzzle.Log(), expected);

    Puzzle again(Board::Solved(4));
    for (const TimedMove& move : puzzle.Log()) {
        ASSERT_TRUE(again.Touch(move.cell, move.milliseconds));
    }
    EXPECT_EQ(again.Position(), puzzle.Position());
    EXPECT_EQ(again.Log(), puzzle.Log());
}

TEST(Puzzle, AHintStaysShownForTheWholeGame) {
    Puzzle puzzle(Board::Solved(3));
    EXPECT_FALSE(puzzle.Hinted());
    puzzle.MarkHinted();
    puzzle.Touch({2, 1}, 0);
    puzzle.Undo(0);
    EXPECT_TRUE(puzzle.Hinted());
    EXPECT_TRUE(Puzzle(Board::Solved(3), PuzzleSoFar{.hinted = true}).Hinted());
}

// A game taken up goes on logging only when its log holds every move it made; a game longer than
// the history keeps moves of logs none.
TEST(Puzzle, TheLogGoesOnOnlyWhileItHoldsEveryMove) {
    const MoveLog one{{{2, 1}, 50}};
    struct Case {
        const char* name;
        PuzzleSoFar soFar;
        bool complete;
    };
    for (const Case& c : {Case{"every move logged", {.moves = 1, .log = one}, true},
                          Case{"moves without their log", {.moves = 3}, false},
                          Case{"a log shorter than the moves", {.moves = 2, .log = one}, false},
                          Case{"nothing made yet", {}, true}}) {
        SCOPED_TRACE(c.name);
        Puzzle puzzle(Board::Solved(3), c.soFar);
        puzzle.Touch({2, 1}, 900);
        EXPECT_EQ(puzzle.LogComplete(), c.complete);
        EXPECT_EQ(puzzle.Log().size(), c.complete ? c.soFar.log.size() + 1 : 0U);
    }

    Puzzle longGame(Board::Solved(3));
    for (std::size_t i = 0; i < kMostLoggedMoves; ++i) {
        ASSERT_TRUE(longGame.Touch(i % 2 == 0 ? Cell{2, 1} : Cell{2, 2}, 0));
    }
    EXPECT_TRUE(longGame.LogComplete());
    EXPECT_EQ(longGame.Log().size(), kMostLoggedMoves);
    longGame.Touch({2, 1}, 0);
    EXPECT_FALSE(longGame.LogComplete());
    EXPECT_TRUE(longGame.Log().empty());
}

} // namespace
} // namespace Game
