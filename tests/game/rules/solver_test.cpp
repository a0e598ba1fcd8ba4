#include "game/rules/solver.h"

#include "game/rules/board_shuffle.h"
#include "game/rules/solver_fixture.h"

namespace Game {
namespace {

const std::unordered_map<std::uint64_t, int>& RankThreeDistances() {
    static const std::unordered_map<std::uint64_t, int> distances = PlainRankThreeDistances(false);
    return distances;
}

TEST(Solver, SolvesEveryShuffleOfEveryRank) {
    for (int rank = kMinRank; rank <= kMaxRank; ++rank) {
        for (std::int32_t seed = 0; seed < 150; ++seed) {
            const Board board = Shuffle(rank, 50 + seed * 13, seed * 104729);
            ASSERT_TRUE(SolvesBoard(board, SolveTouches(board))) << "rank " << rank << " seed " << seed;
        }
    }
}

TEST(Solver, SolvesPositionsWithTheEmptyCellAnywhere) {
    std::mt19937 random(20240601);
    for (int rank = kMinRank; rank <= kMaxRank; ++rank) {
        for (int i = 0; i < 150; ++i) {
            const Board board = RandomPosition(rank, random, 1000 + i);
            ASSERT_TRUE(SolvesBoard(board, SolveTouches(board))) << "rank " << rank << " position " << i;
        }
    }
}

TEST(Solver, RankThreeUsesTheFewestSingleTileMoves) {
    const auto& distances = RankThreeDistances();
    ASSERT_EQ(distances.size(), 181440u);
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        const Board board = RandomPosition(3, random, 200 + i);
        const std::optional<std::vector<Direction>> steps = SolveSteps(board);
        ASSERT_TRUE(steps);
        EXPECT_EQ(static_cast<int>(steps->size()), distances.at(Pack(board.Cells())));
    }
}

TEST(Solver, HardestRankThreePositionsTakeThirtyOneMoves) {
    for (const std::vector<int>& cells :
         {std::vector<int>{8, 6, 7, 2, 5, 4, 3, 0, 1}, std::vector<int>{6, 4, 7, 8, 5, 0, 3, 2, 1}}) {
        const Board board = *Board::FromCells(3, cells);
        const std::optional<std::vector<Direction>> steps = SolveSteps(board);
        ASSERT_TRUE(steps);
        EXPECT_EQ(steps->size(), 31u);
        EXPECT_EQ(RankThreeDistances().at(Pack(cells)), 31);
        EXPECT_TRUE(SolvesBoard(board, SolveTouches(board)));
    }
}

TEST(Solver, RejectsUnsolvablePositions) {
    for (int rank = kMinRank; rank <= kMaxRank; ++rank) {
        std::vector<int> cells = Board::Solved(rank).Cells();
        std::swap(cells[0], cells[1]);
        const Board board = *Board::FromCells(rank, cells);
        EXPECT_FALSE(IsSolvable(board));
        EXPECT_FALSE(SolveTouches(board)) << rank;
        EXPECT_TRUE(IsSolvable(Board::Solved(rank)));
    }
    // A slide keeps a position solvable; a swap of two tiles never does.
    EXPECT_TRUE(IsSolvable(*Board::FromCells(3, {1, 2, 3, 4, 5, 6, 7, 0, 8})));
    EXPECT_FALSE(IsSolvable(*Board::FromCells(3, {2, 1, 3, 4, 5, 6, 7, 0, 8})));
}

TEST(Solver, SolvedBoardNeedsNoTouch) {
    for (int rank = kMinRank; rank <= kMaxRank; ++rank) {
        EXPECT_EQ(SolveTouches(Board::Solved(rank)), std::vector<Cell>{});
    }
}

TEST(Solver, StepsBecomeTouchesOnePerRunWithUndoneStepsDropped) {
    EXPECT_EQ(TouchesForSteps({2, 2}, {kLeft, kLeft, kUp, kDown, kUp, kUp, kRight}),
              (std::vector<Cell>{{2, 0}, {0, 0}, {0, 1}}));
    EXPECT_EQ(TouchesForSteps({1, 1}, {kLeft, kRight, kUp, kDown}), std::vector<Cell>{});
    // A dropped pair can join the runs on either side into one touch.
    EXPECT_EQ(TouchesForSteps({3, 3}, {kUp, kLeft, kRight, kUp}), (std::vector<Cell>{{1, 3}}));
}

} // namespace
} // namespace Game
