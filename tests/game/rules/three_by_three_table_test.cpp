#include "game/rules/three_by_three_table.h"

#include "game/rules/solver.h"
#include "game/rules/solver_fixture.h"

#include <algorithm>

namespace Game {
namespace {

ThreeByThreeCells CellsOf(const Board& board) {
    ThreeByThreeCells cells{};
    std::copy(board.Cells().begin(), board.Cells().end(), cells.begin());
    return cells;
}

int MovesOf(Board board, const std::vector<Cell>& touches) {
    int moves = 0;
    for (const Cell touch : touches) {
        moves += static_cast<int>(board.Touch(touch).cells.size());
    }
    return moves;
}

struct PlainDistances {
    std::unordered_map<std::uint64_t, int> moves = PlainRankThreeDistances(false);
    std::unordered_map<std::uint64_t, int> touches = PlainRankThreeDistances(true);
};

const PlainDistances& Plain() {
    static const PlainDistances plain;
    return plain;
}

// A sample of positions: random ones at every depth, and the two that need 31 moves.
std::vector<Board> Sample() {
    std::vector<Board> sample{*Board::FromCells(3, {8, 6, 7, 2, 5, 4, 3, 0, 1}),
                              *Board::FromCells(3, {6, 4, 7, 8, 5, 0, 3, 2, 1})};
    std::mt19937 random(15);
    for (int i = 0; i < 400; ++i) {
        sample.push_back(RandomPosition(3, random, i % 60 + 1));
    }
    return sample;
}

TEST(ThreeByThreeTable, EveryDistanceMatchesAPlainBreadthFirstSearch) {
    const ThreeByThreeTable& table = ThreeByThreeTable::Get();
    ASSERT_EQ(Plain().moves.size(), 181440u);
    ASSERT_EQ(Plain().touches.size(), 181440u);
    for (const Board& board : Sample()) {
        const std::uint64_t key = Pack(board.Cells());
        EXPECT_EQ(table.Moves(CellsOf(board)), Plain().moves.at(key));
        EXPECT_EQ(table.Touches(CellsOf(board)), Plain().touches.at(key));
    }
    EXPECT_EQ(table.Moves(CellsOf(Sample()[0])), 31);
}

TEST(ThreeByThreeTable, SolutionsAreOptimalInTheirCountAndReplayToSolved) {
    const ThreeByThreeTable& table = ThreeByThreeTable::Get();
    for (const Board& board : Sample()) {
        const ThreeByThreeCells cells = CellsOf(board);
        const std::optional<std::vector<Direction>> steps = table.SolveInMoves(cells);
        ASSERT_TRUE(steps);
        EXPECT_EQ(static_cast<int>(steps->size()), table.Moves(cells));
        const std::vector<Cell> fromSteps = TouchesForSteps(board.Blank(), *steps);
        EXPECT_TRUE(SolvesBoard(board, fromSteps));

        const std::optional<std::vector<Cell>> touches = table.SolveInTouches(cells);
        ASSERT_TRUE(SolvesBoard(board, touches));
        EXPECT_EQ(static_cast<int>(touches->size()), table.Touches(cells));
        // Each solution is at least as good as the other in the other's count.
        EXPECT_GE(fromSteps.size(), touches->size());
        EXPECT_GE(MovesOf(board, *touches), static_cast<int>(steps->size()));
    }
}

// Among equally short solutions the tables pick the best in the other count: no solution that starts
// differently and goes on as the tables say does better.
TEST(ThreeByThreeTable, TiesAreBrokenByTheOtherCount) {
    const ThreeByThreeTable& table = ThreeByThreeTable::Get();
    for (const Board& position : Sample()) {
        const ThreeByThreeCells cells = CellsOf(position);
        const std::size_t touchesOfChosen =
            TouchesForSteps(position.Blank(), *table.SolveInMoves(cells)).size();
        for (const Direction first : kDirections) {
            Board moved = position;
            if (!moved.MoveBlankTo(Step(position.Blank(), first)) ||
                table.Moves(CellsOf(moved)) != *table.Moves(cells) - 1) {
                continue;
            }
            std::vector<Direction> other = *table.SolveInMoves(CellsOf(moved));
            other.insert(other.begin(), first);
            EXPECT_LE(touchesOfChosen, TouchesForSteps(position.Blank(), other).size());
        }

        const int movesOfChosen = MovesOf(position, *table.SolveInTouches(cells));
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                Board touched = position;
                if (!touched.Touch({row, col}) ||
                    table.Touches(CellsOf(touched)) != *table.Touches(cells) - 1) {
                    continue;
                }
                std::vector<Cell> other = *table.SolveInTouches(CellsOf(touched));
                other.insert(other.begin(), Cell{row, col});
                EXPECT_LE(movesOfChosen, MovesOf(position, other));
            }
        }
    }
}

TEST(ThreeByThreeTable, RefusesUnsolvableAndMalformedCells) {
    const ThreeByThreeTable& table = ThreeByThreeTable::Get();
    const ThreeByThreeCells swapped{2, 1, 3, 4, 5, 6, 7, 8, 0};
    const ThreeByThreeCells repeated{1, 1, 3, 4, 5, 6, 7, 8, 0};
    const ThreeByThreeCells outOfRange{1, 2, 3, 4, 5, 6, 7, 9, 0};
    for (const ThreeByThreeCells& cells : {swapped, repeated, outOfRange}) {
        EXPECT_FALSE(table.Moves(cells));
        EXPECT_FALSE(table.Touches(cells));
        EXPECT_FALSE(table.SolveInMoves(cells));
        EXPECT_FALSE(table.SolveInTouches(cells));
    }
    const ThreeByThreeCells solved{1, 2, 3, 4, 5, 6, 7, 8, 0};
    EXPECT_EQ(table.Moves(solved), 0);
    EXPECT_EQ(table.SolveInTouches(solved), std::vector<Cell>{});
}

} // namespace
} // namespace Game
