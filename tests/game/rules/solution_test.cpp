#include "game/rules/solution.h"

#include "game/rules/board_shuffle.h"
#include "game/rules/solver.h"
#include "game/rules/solver_fixture.h"
#include "game/rules/three_by_three_table.h"

#include <algorithm>

namespace Game {
namespace {

const FourByFourHeuristic& Patterns() {
    return FourByFourHeuristic::Shared();
}

// Korf's first instance, turned to the game's goal (see four_by_four_search_test.cpp): 57 moves.
Board KorfsFirst() {
    const int values[] = {14, 13, 15, 7, 11, 12, 9, 5, 6, 0, 2, 1, 4, 8, 10, 3};
    std::vector<int> cells(16);
    for (std::size_t i = 0; i < 16; ++i) {
        cells[15 - i] = values[i] == 0 ? 0 : 16 - values[i];
    }
    return *Board::FromCells(4, cells);
}

SolveRequest Request(Fewest fewest, const FourByFourHeuristic* patterns = nullptr, SearchLimits limits = {}) {
    SolveRequest request;
    request.fewest = fewest;
    request.patterns = patterns;
    request.limits = limits;
    return request;
}

ThreeByThreeCells CellsOf(const Board& board) {
    ThreeByThreeCells cells{};
    std::copy(board.Cells().begin(), board.Cells().end(), cells.begin());
    return cells;
}

TEST(Solution, RankThreeIsOptimalInTheCountAskedFor) {
    std::mt19937 random(3);
    for (int i = 0; i < 60; ++i) {
        const Board board = RandomPosition(3, random, 40 + i);
        const std::optional<Solution> inMoves = FindSolution(board, Request(Fewest::Moves));
        const std::optional<Solution> inTouches = FindSolution(board, Request(Fewest::Touches));
        ASSERT_TRUE(inMoves && inTouches);
        EXPECT_TRUE(SolvesBoard(board, inMoves->touches));
        EXPECT_TRUE(SolvesBoard(board, inTouches->touches));
        EXPECT_TRUE(inMoves->optimal && inTouches->optimal);
        EXPECT_EQ(inMoves->moves, ThreeByThreeTable::Get().Moves(CellsOf(board)));
        EXPECT_EQ(static_cast<int>(inTouches->touches.size()),
                  ThreeByThreeTable::Get().Touches(CellsOf(board)));
        EXPECT_LE(inTouches->touches.size(), inMoves->touches.size());
        EXPECT_GE(inTouches->moves, inMoves->moves);
    }
}

TEST(Solution, RankFourIsOptimalInMovesWithTheDatabases) {
    const Board board = KorfsFirst();
    const std::optional<Solution> found = FindSolution(board, Request(Fewest::Moves, &Patterns()));
    ASSERT_TRUE(found);
    EXPECT_TRUE(SolvesBoard(board, found->touches));
    EXPECT_EQ(found->moves, 57);
    EXPECT_TRUE(found->optimal);
    EXPECT_FALSE(found->stopped);
    // Touches follow from the moves; fewest touches are not known for 4 x 4.
    const std::optional<Solution> inTouches = FindSolution(board, Request(Fewest::Touches, &Patterns()));
    ASSERT_TRUE(inTouches);
    EXPECT_EQ(inTouches->moves, 57);
    EXPECT_FALSE(inTouches->optimal);
}

TEST(Solution, ASearchPastItsDeadlineFallsBackToThePlacementSolverAndSaysWhy) {
    SearchLimits past;
    past.deadline = std::chrono::steady_clock::now();
    for (const Board& board : {KorfsFirst(), Shuffle(5, 200, 5), Shuffle(6, 200, 6)}) {
        const std::optional<Solution> late = FindSolution(board, Request(Fewest::Moves, &Patterns(), past));
        ASSERT_TRUE(late);
        EXPECT_EQ(late->stopped, SearchOutcome::OutOfTime) << board.Rank();
        EXPECT_FALSE(late->optimal || late->nearOptimal) << board.Rank();
        EXPECT_TRUE(SolvesBoard(board, late->touches));
        EXPECT_EQ(late->touches, SolveTouches(board)) << board.Rank();
    }
}

TEST(Solution, RankFourWithoutTheDatabasesGetsThePlacementSolver) {
    const Board board = KorfsFirst();
    const std::optional<Solution> withoutDatabases = FindSolution(board, Request(Fewest::Moves));
    ASSERT_TRUE(withoutDatabases);
    EXPECT_FALSE(withoutDatabases->optimal || withoutDatabases->nearOptimal);
    EXPECT_FALSE(withoutDatabases->stopped);
    EXPECT_TRUE(SolvesBoard(board, withoutDatabases->touches));
    EXPECT_GT(withoutDatabases->moves, 57);
}

TEST(Solution, LargerRanksAreNearOptimalWithOrWithoutTheDatabases) {
    for (const int rank : {5, 6}) {
        const Board board = Shuffle(rank, 200, rank);
        for (const FourByFourHeuristic* patterns :
             {&Patterns(), static_cast<const FourByFourHeuristic*>(nullptr)}) {
            const std::optional<Solution> found = FindSolution(board, Request(Fewest::Moves, patterns));
            ASSERT_TRUE(found);
            EXPECT_TRUE(SolvesBoard(board, found->touches));
            EXPECT_FALSE(found->optimal);
            EXPECT_TRUE(found->nearOptimal);
            EXPECT_FALSE(found->stopped);
        }
    }
}

TEST(Solution, SolvedAndUnsolvableBoards) {
    for (int rank = kMinRank; rank <= kMaxRank; ++rank) {
        const std::optional<Solution> solved =
            FindSolution(Board::Solved(rank), Request(Fewest::Moves, &Patterns()));
        ASSERT_TRUE(solved);
        EXPECT_TRUE(solved->touches.empty());
        EXPECT_EQ(solved->moves, 0);
        EXPECT_TRUE(solved->optimal);

        std::vector<int> cells = Board::Solved(rank).Cells();
        std::swap(cells[0], cells[1]);
        EXPECT_FALSE(FindSolution(*Board::FromCells(rank, cells), Request(Fewest::Moves, &Patterns())))
            << rank;
    }
}

} // namespace
} // namespace Game
