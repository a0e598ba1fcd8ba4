#include "game/rules/large_board_search.h"

#include "game/rules/solver.h"
#include "game/rules/solver_fixture.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <string>

namespace Game {
namespace {

const FourByFourHeuristic* NoDatabases() {
    return nullptr;
}

// Plays moves of the empty cell; each must be a legal slide, and the board must end solved.
::testing::AssertionResult MovesSolve(Board board, const std::vector<Direction>& moves) {
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (!board.MoveBlankTo(Step(board.Blank(), moves[i]))) {
            return ::testing::AssertionFailure() << "move " << i << " leaves the board";
        }
    }
    if (!board.IsComplete()) {
        return ::testing::AssertionFailure() << "not solved after " << moves.size() << " moves";
    }
    return ::testing::AssertionSuccess();
}

// A uniformly random solvable board: a random permutation, the unsolvable half thrown away.
Board RandomBoard(int rank, std::mt19937& random) {
    while (true) {
        std::vector<int> cells(static_cast<std::size_t>(rank * rank));
        std::iota(cells.begin(), cells.end(), 0);
        std::shuffle(cells.begin(), cells.end(), random);
        const Board board = *Board::FromCells(rank, cells);
        if (IsSolvable(board)) {
            return board;
        }
    }
}

Board Walked(int rank, const std::vector<Direction>& moves) {
    Board board = Board::Solved(rank);
    for (const Direction move : moves) {
        board.MoveBlankTo(Step(board.Blank(), move));
    }
    return board;
}

// The board of these cells, or, when it cannot be solved, of them with two cells' values swapped.
Board Solvable(int rank, std::vector<int> cells, std::size_t a, std::size_t b) {
    if (!IsSolvable(*Board::FromCells(rank, cells))) {
        std::swap(cells[a], cells[b]);
    }
    return *Board::FromCells(rank, cells);
}

struct Case {
    std::string name;
    Board board;
};

// Boards of every kind the search meets: far from solved, half solved, nearly solved, solved.
std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const int rank : {5, 6}) {
        const auto cells = static_cast<std::size_t>(rank * rank);
        const std::string size = std::to_string(rank) + "x" + std::to_string(rank) + " ";
        std::vector<int> reversed(cells);
        std::iota(reversed.rbegin() + 1, reversed.rend(), 1);
        cases.push_back({size + "reversed", Solvable(rank, reversed, cells - 3, cells - 2)});
        // The top row and the left column home, the block inside them reversed.
        std::vector<int> inner = Board::Solved(rank).Cells();
        std::vector<std::size_t> innerCells;
        for (int row = 1; row < rank; ++row) {
            for (int col = 1; col < rank; ++col) {
                innerCells.push_back(static_cast<std::size_t>(row * rank + col));
            }
        }
        innerCells.pop_back();
        for (std::size_t i = 0; i < innerCells.size() / 2; ++i) {
            std::swap(inner[innerCells[i]], inner[innerCells[innerCells.size() - 1 - i]]);
        }
        cases.push_back({size + "inner block reversed", Solvable(rank, inner, innerCells[0], innerCells[1])});
        // Each tile one cell on, the empty cell in the top left corner.
        std::vector<int> shifted(cells);
        std::iota(shifted.begin(), shifted.end(), 0);
        cases.push_back({size + "every tile one cell on", Solvable(rank, shifted, 1, 2)});
        // The empty cell walked along the bottom row and up the left column.
        std::vector<Direction> corner(static_cast<std::size_t>(rank - 1), kLeft);
        corner.insert(corner.end(), static_cast<std::size_t>(rank - 1), kUp);
        cases.push_back({size + "empty cell walked to the top left", Walked(rank, corner)});
        cases.push_back({size + "two moves from solved", Walked(rank, {kUp, kLeft})});
        cases.push_back({size + "solved", Board::Solved(rank)});
    }
    return cases;
}

TEST(LargeBoardSearch, SolvesATableOfBoardsWithAndWithoutTheDatabases) {
    for (const Case& c : Cases()) {
        ASSERT_TRUE(IsSolvable(c.board)) << c.name;
        for (const FourByFourHeuristic* patterns : {&FourByFourHeuristic::Shared(), NoDatabases()}) {
            const LargeBoardSolution solution = SolveLargeBoard(c.board, patterns, {});
            ASSERT_EQ(solution.outcome, SearchOutcome::Solved) << c.name;
            EXPECT_TRUE(MovesSolve(c.board, solution.moves)) << c.name << (patterns ? "" : ", no databases");
            if (c.board.IsComplete()) {
                EXPECT_TRUE(solution.moves.empty()) << c.name;
            }
        }
    }
}

// Shorter than the placement solver's on every board, and far shorter on the whole: that one walks
// two to three times the fewest moves.
TEST(LargeBoardSearch, SolvesRandomBoardsInFewerMovesThanThePlacementSolver) {
    std::mt19937 random(2024);
    for (const int rank : {5, 6}) {
        std::size_t moves = 0;
        std::size_t placementMoves = 0;
        for (int i = 0; i < 8; ++i) {
            const Board board = RandomBoard(rank, random);
            const LargeBoardSolution solution = SolveLargeBoard(board, &FourByFourHeuristic::Shared(), {});
            ASSERT_EQ(solution.outcome, SearchOutcome::Solved);
            EXPECT_TRUE(MovesSolve(board, solution.moves)) << "rank " << rank << " board " << i;
            const std::size_t placement = SolveSteps(board)->size();
            EXPECT_LT(solution.moves.size(), placement) << "rank " << rank << " board " << i;
            moves += solution.moves.size();
            placementMoves += placement;
        }
        EXPECT_LT(moves * 3, placementMoves * 2) << "rank " << rank;
    }
}

TEST(LargeBoardSearch, StepsOfOnePlacementFindWhatOneRunFinds) {
    std::mt19937 random(7);
    const Board board = RandomBoard(6, random);
    // Without the databases nothing depends on the clock.
    LargeBoardSearch search(board, nullptr, {});
    std::optional<SearchOutcome> outcome;
    int steps = 0;
    while (!(outcome = search.Step(1))) {
        ++steps;
    }
    EXPECT_EQ(outcome, SearchOutcome::Solved);
    EXPECT_GT(steps, 1000);
    EXPECT_EQ(search.Moves(), SolveLargeBoard(board, nullptr, {}).moves);
    EXPECT_TRUE(MovesSolve(board, search.Moves()));
    EXPECT_EQ(search.Step(1), SearchOutcome::Solved) << "an ended search keeps its outcome";
}

TEST(LargeBoardSearch, StopsWhenCancelledOrOutOfTime) {
    std::mt19937 random(11);
    const Board board = RandomBoard(5, random);
    std::atomic<bool> cancelled{false};
    SearchLimits limits;
    limits.cancelled = &cancelled;
    LargeBoardSearch search(board, nullptr, limits);
    for (int i = 0; i < 5; ++i) {
        ASSERT_FALSE(search.Step(100));
    }
    cancelled = true;
    EXPECT_EQ(search.Step(100), SearchOutcome::Cancelled);
    cancelled = false;
    EXPECT_EQ(search.Step(100), SearchOutcome::Cancelled) << "an ended search keeps its outcome";
    EXPECT_TRUE(search.Moves().empty());

    cancelled = true;
    EXPECT_EQ(SolveLargeBoard(board, nullptr, limits).outcome, SearchOutcome::Cancelled);
    SearchLimits past;
    past.deadline = std::chrono::steady_clock::now();
    const LargeBoardSolution late = SolveLargeBoard(board, nullptr, past);
    EXPECT_EQ(late.outcome, SearchOutcome::OutOfTime);
    EXPECT_TRUE(late.moves.empty());
}

// A row-and-column search that needs more moves than it may make fails; the placement solver then finishes
// the board.
TEST(LargeBoardSearch, AFailedRowAndColumnSearchLeavesTheBoardToThePlacementSolver) {
    std::mt19937 random(5);
    const Board board = RandomBoard(6, random);
    RowAndColumnSearch::Limits cramped;
    cramped.mostMoves = 20;
    RowAndColumnSearch rowAndColumn(board, cramped);
    while (!rowAndColumn.Step(LargeBoardSearch::kStepPlacements)) {
    }
    EXPECT_FALSE(rowAndColumn.Moves());

    LargeBoardSearch search(board, nullptr, {}, cramped);
    std::optional<SearchOutcome> outcome;
    while (!(outcome = search.Step(LargeBoardSearch::kStepPlacements))) {
    }
    EXPECT_EQ(outcome, SearchOutcome::Solved);
    EXPECT_TRUE(MovesSolve(board, search.Moves()));
}

TEST(RowAndColumnSearch, BringsTheTopRowAndLeftColumnHomeInStepsOfTheGivenSize) {
    std::mt19937 random(3);
    for (const int rank : {4, 5, 6}) {
        Board board = RandomBoard(rank, random);
        RowAndColumnSearch search(board, {});
        std::size_t expanded = 0;
        while (!search.Step(7)) {
            EXPECT_LE(search.Expanded() - expanded, 7u);
            expanded = search.Expanded();
        }
        ASSERT_TRUE(search.Moves()) << rank;
        EXPECT_GT(search.PeakBytes(), 0u);
        for (const Direction move : *search.Moves()) {
            ASSERT_TRUE(board.MoveBlankTo(Step(board.Blank(), move)));
        }
        for (int i = 0; i < rank; ++i) {
            EXPECT_EQ(board.At({0, i}), HomeNumber(rank, {0, i})) << rank;
            EXPECT_EQ(board.At({i, 0}), HomeNumber(rank, {i, 0})) << rank;
        }
        // Home already: nothing to do.
        const RowAndColumnSearch again(board, {});
        EXPECT_TRUE(again.Ended());
        EXPECT_EQ(again.Moves(), std::vector<Direction>{});
    }
}

} // namespace
} // namespace Game
