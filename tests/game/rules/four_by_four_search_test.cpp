#include "game/rules/four_by_four_search.h"

#include "game/rules/solution.h"
#include "game/rules/solver.h"
#include "game/rules/solver_fixture.h"
#include "game/rules/three_by_three_table.h"

#include <algorithm>
#include <limits>

namespace Game {
namespace {

// Built once per test process, at its first 4 x 4 search.
const FourByFourHeuristic& Patterns() {
    return FourByFourHeuristic::Shared();
}

FourByFourCells CellsOf(const Board& board) {
    FourByFourCells cells{};
    std::copy(board.Cells().begin(), board.Cells().end(), cells.begin());
    return cells;
}

FourByFourWhere WhereOf(const Board& board) {
    FourByFourWhere where{};
    for (std::size_t cell = 0; cell < 16; ++cell) {
        where[static_cast<std::size_t>(board.Cells()[cell])] = static_cast<std::uint8_t>(cell);
    }
    return where;
}

std::optional<std::vector<Cell>> Touches(const Board& board, const FourByFourSolution& solution) {
    if (solution.outcome != SearchOutcome::Solved) {
        return std::nullopt;
    }
    return TouchesForSteps(board.Blank(), solution.steps);
}

// A published position is read with the empty cell first in the goal; turned half a turn, tile v
// becomes 16 - v and the empty cell goes last, as the game has it, with the same distance.
Board FromEmptyFirstGoal(const std::vector<int>& values) {
    std::vector<int> cells(16);
    for (std::size_t i = 0; i < 16; ++i) {
        cells[15 - i] = values[i] == 0 ? 0 : 16 - values[i];
    }
    return *Board::FromCells(4, cells);
}

// The fewest moves by a search that trusts nothing but the Manhattan distance: slow, but a check
// that owes nothing to the pattern databases.
class ManhattanSearch {
public:
    explicit ManhattanSearch(const Board& board) : board_(board) {}

    int Moves() {
        for (int bound = Distance();; bound += 2) {
            if (Visit(0, bound, kNoDirection)) {
                return bound;
            }
        }
    }

private:
    int Distance() const {
        int distance = 0;
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) {
                const int value = board_.At({row, col});
                if (value != 0) {
                    distance += std::abs((value - 1) / 4 - row) + std::abs((value - 1) % 4 - col);
                }
            }
        }
        return distance;
    }

    bool Visit(int depth, int bound, Direction previous) {
        const int distance = Distance();
        if (distance == 0) {
            return true;
        }
        if (depth + distance > bound) {
            return false;
        }
        for (const Direction step : kDirections) {
            const Cell from = board_.Blank();
            if (step == Opposite(previous) || !board_.MoveBlankTo(Step(from, step))) {
                continue;
            }
            const bool found = Visit(depth + 1, bound, step);
            board_.MoveBlankTo(from);
            if (found) {
                return true;
            }
        }
        return false;
    }

    Board board_;
};

// The first of Korf's instances (1985), with their published optima.
TEST(FourByFourSearch, KorfsInstancesTakeTheirPublishedMoves) {
    struct Instance {
        std::vector<int> values;
        std::size_t moves;
    };
    const Instance instances[] = {
        {{14, 13, 15, 7, 11, 12, 9, 5, 6, 0, 2, 1, 4, 8, 10, 3}, 57},
        {{13, 5, 4, 10, 9, 12, 8, 14, 2, 3, 7, 1, 0, 15, 11, 6}, 55},
        {{14, 7, 8, 2, 13, 11, 10, 4, 9, 12, 5, 0, 3, 6, 1, 15}, 59},
        {{5, 12, 10, 7, 15, 11, 14, 0, 8, 2, 1, 13, 3, 4, 9, 6}, 56},
        {{4, 7, 14, 13, 10, 3, 9, 12, 11, 5, 6, 15, 1, 2, 8, 0}, 56},
        {{14, 7, 1, 9, 12, 3, 6, 15, 8, 11, 2, 5, 10, 0, 4, 13}, 52},
    };
    for (const Instance& instance : instances) {
        const Board board = FromEmptyFirstGoal(instance.values);
        const FourByFourSolution solution = SolveFourByFour(CellsOf(board), Patterns());
        ASSERT_EQ(solution.outcome, SearchOutcome::Solved);
        EXPECT_EQ(solution.steps.size(), instance.moves) << instance.values[0];
        EXPECT_TRUE(SolvesBoard(board, Touches(board, solution)));
        EXPECT_GT(solution.nodes, 0u);
    }
}

// Random slides that never step straight back, which takes a walk farther than RandomPosition's.
Board WalkAway(std::mt19937& random, int slides) {
    Board board = Board::Solved(4);
    Direction previous = kNoDirection;
    std::uniform_int_distribution<std::size_t> pick(0, 3);
    for (int i = 0; i < slides;) {
        const Direction step = kDirections[pick(random)];
        if (step != Opposite(previous) && board.MoveBlankTo(Step(board.Blank(), step))) {
            previous = step;
            ++i;
        }
    }
    return board;
}

TEST(FourByFourSearch, AgreesWithAPlainSearchOnRandomPositions) {
    std::mt19937 random(4);
    for (int i = 0; i < 10; ++i) {
        const Board board = WalkAway(random, 36 + 2 * i);
        const FourByFourSolution solution = SolveFourByFour(CellsOf(board), Patterns());
        ASSERT_TRUE(SolvesBoard(board, Touches(board, solution))) << "position " << i;
        EXPECT_EQ(static_cast<int>(solution.steps.size()), ManhattanSearch(board).Moves())
            << "position " << i;
        EXPECT_LE(Patterns().Estimate(WhereOf(board)), static_cast<int>(solution.steps.size()));
    }
}

// A 3 x 3 position played in the bottom-right block of a 4 x 4 board, the other tiles at home: the
// larger board can only help, and it does for some (the first here takes 19 moves on its own board
// and 17 with the extra row and column).
TEST(FourByFourSearch, ThreeByThreePositionsInTheCornerNeedNoMoreMoves) {
    std::vector<std::vector<int>> positions{{1, 4, 3, 2, 6, 0, 5, 7, 8}, {8, 6, 7, 2, 5, 4, 3, 0, 1}};
    std::mt19937 random(9);
    for (int i = 0; i < 40; ++i) {
        positions.push_back(RandomPosition(3, random, 30 + i).Cells());
    }
    int shorter = 0;
    for (const std::vector<int>& small : positions) {
        std::vector<int> cells = Board::Solved(4).Cells();
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const int value = small[static_cast<std::size_t>(row * 3 + col)];
                cells[static_cast<std::size_t>((row + 1) * 4 + col + 1)] =
                    value == 0 ? 0 : ((value - 1) / 3 + 1) * 4 + (value - 1) % 3 + 2;
            }
        }
        const Board board = *Board::FromCells(4, cells);
        ThreeByThreeCells smallCells{};
        std::copy(small.begin(), small.end(), smallCells.begin());
        const int alone = *ThreeByThreeTable::Get().Moves(smallCells);
        const FourByFourSolution solution = SolveFourByFour(CellsOf(board), Patterns());
        ASSERT_TRUE(SolvesBoard(board, Touches(board, solution)));
        const int embedded = static_cast<int>(solution.steps.size());
        EXPECT_LE(embedded, alone);
        EXPECT_EQ(embedded % 2, alone % 2);
        shorter += embedded < alone ? 1 : 0;
        if (small == positions.front()) {
            EXPECT_EQ(alone, 19);
            EXPECT_EQ(embedded, 17);
        }
    }
    EXPECT_LT(shorter, 5);
}

TEST(FourByFourSearch, StopsAtTheDeadlineOrWhenCancelled) {
    // Deep enough to need far more than the first few thousand nodes.
    const Board board = FromEmptyFirstGoal({14, 13, 15, 7, 11, 12, 9, 5, 6, 0, 2, 1, 4, 8, 10, 3});
    SearchLimits past;
    past.deadline = std::chrono::steady_clock::now();
    const FourByFourSolution late = SolveFourByFour(CellsOf(board), Patterns(), past);
    EXPECT_EQ(late.outcome, SearchOutcome::OutOfTime);
    EXPECT_TRUE(late.steps.empty());

    std::atomic<bool> cancelled = true;
    SearchLimits dropping;
    dropping.cancelled = &cancelled;
    const FourByFourSolution dropped = SolveFourByFour(CellsOf(board), Patterns(), dropping);
    EXPECT_EQ(dropped.outcome, SearchOutcome::Cancelled);
    EXPECT_LE(dropped.nodes, 4096u);
}

// A search spread over steps, however small, goes on where it paused: the same nodes and the same
// solution as in one call. Korf's first instance is deep (17,707 nodes), the walks shallow.
TEST(FourByFourSearch, ASearchInStepsFindsWhatOneCallFinds) {
    std::vector<Board> boards{FromEmptyFirstGoal({14, 13, 15, 7, 11, 12, 9, 5, 6, 0, 2, 1, 4, 8, 10, 3})};
    std::mt19937 random(21);
    for (int i = 0; i < 4; ++i) {
        boards.push_back(WalkAway(random, 20 + 6 * i));
    }
    for (const Board& board : boards) {
        const FourByFourSolution whole = SolveFourByFour(CellsOf(board), Patterns());
        for (const std::uint64_t nodes : {std::uint64_t{1}, std::uint64_t{7}, std::uint64_t{4096}}) {
            FourByFourSearch search(CellsOf(board), Patterns());
            for (std::uint64_t steps = 1; !search.Step(nodes); ++steps) {
                ASSERT_EQ(search.Result().nodes, steps * nodes);
                ASSERT_LT(steps * nodes, whole.nodes) << "the search in steps takes longer";
            }
            EXPECT_EQ(search.Step(nodes), SearchOutcome::Solved);
            const FourByFourSolution stepped = search.Result();
            EXPECT_EQ(stepped.steps, whole.steps) << nodes;
            EXPECT_EQ(stepped.nodes, whole.nodes) << nodes;
        }
    }
    EXPECT_EQ(SolveFourByFour(CellsOf(boards.front()), Patterns()).nodes, 17'707u);
}

// The solved board needs no node; a step of none does nothing.
TEST(FourByFourSearch, TheSolvedBoardIsSolvedAtOnceAndAStepOfNoNodesDoesNothing) {
    FourByFourSearch solved(CellsOf(Board::Solved(4)), Patterns());
    EXPECT_EQ(solved.Step(0), SearchOutcome::Solved);
    EXPECT_TRUE(solved.Result().steps.empty());
    EXPECT_EQ(solved.Result().nodes, 0u);

    std::mt19937 random(5);
    const Board board = WalkAway(random, 30);
    FourByFourSearch search(CellsOf(board), Patterns());
    EXPECT_FALSE(search.Step(0));
    EXPECT_EQ(search.Result().nodes, 0u);
    ASSERT_EQ(search.Step(std::numeric_limits<std::uint64_t>::max()), SearchOutcome::Solved);
    EXPECT_TRUE(SolvesBoard(board, Touches(board, search.Result())));
}

} // namespace
} // namespace Game
