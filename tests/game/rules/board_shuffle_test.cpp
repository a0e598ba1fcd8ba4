#include "game/rules/board_shuffle.h"

#include "game/rules/board_random.h"
#include "game/rules/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace Game {
namespace {

int BlankDistanceFromHome(const Board& board) {
    const int last = board.Rank() - 1;
    return std::abs(last - board.Blank().row) + std::abs(last - board.Blank().col);
}

struct ShuffleCase {
    int rank;
    int randCount;
    std::int32_t seed;
    std::vector<int> cells;
};

TEST(Shuffle, MatchesReferenceWalksOfThePlatformGenerator) {
    const ShuffleCase cases[] = {
        {3, 100, 42, {1, 6, 8, 7, 3, 4, 5, 2, 0}},
        {4, 100, -77, {1, 9, 4, 8, 5, 3, 2, 12, 13, 7, 6, 15, 14, 11, 10, 0}},
        {5, 200, 123456789, {1, 18, 2,  3,  9,  7,  8,  23, 4,  13, 17, 6, 24,
                             5, 10, 12, 11, 19, 14, 15, 21, 16, 22, 20, 0}},
        {6, 500, 2024, {8,  9,  1,  12, 6,  24, 13, 3,  16, 5,  18, 4,  7,  15, 19, 14, 2,  23,
                        25, 21, 29, 31, 11, 35, 32, 20, 28, 10, 17, 22, 27, 26, 33, 30, 34, 0}},
        {6, 10000, std::numeric_limits<std::int32_t>::min(), {27, 18, 4,  3,  12, 32, 34, 28, 33, 8,  31, 7,
                                                              5,  2,  1,  14, 23, 26, 11, 24, 10, 29, 20, 25,
                                                              15, 6,  30, 17, 19, 13, 22, 16, 35, 21, 9,  0}},
    };
    for (const ShuffleCase& c : cases) {
        EXPECT_EQ(Shuffle(c.rank, c.randCount, c.seed).Cells(), c.cells)
            << "rank " << c.rank << " seed " << c.seed;
    }
}

TEST(Shuffle, EveryShuffleIsSolvableWithTheEmptyCellAtTheBottomRight) {
    for (int rank = kMinRank; rank <= kMaxRank; ++rank) {
        for (std::int32_t seed = 0; seed < 300; ++seed) {
            const Board board = Shuffle(rank, 10 + seed % 200, seed * 7919);
            ASSERT_EQ(board.Blank(), (Cell{rank - 1, rank - 1})) << rank << " " << seed;
            ASSERT_TRUE(IsSolvable(board)) << rank << " " << seed;
        }
    }
}

TEST(Shuffle, SameSeedRepeatsTheWalk) {
    EXPECT_EQ(Shuffle(5, 300, 1234), Shuffle(5, 300, 1234));
    EXPECT_NE(Shuffle(5, 300, 1234), Shuffle(5, 300, 1235));
}

TEST(Shuffle, ACountOfZeroOrLessStillMakesOneStep) {
    for (std::int32_t seed = 0; seed < 50; ++seed) {
        for (const int randCount : {0, -1, std::numeric_limits<int>::min()}) {
            const Board oneStep = RandomWalk(4, randCount, seed);
            EXPECT_EQ(BlankDistanceFromHome(oneStep), 1) << randCount;
            EXPECT_EQ(oneStep, RandomWalk(4, 1, seed));
        }
        // Two steps always end an even distance from home, so they never look like one.
        EXPECT_NE(BlankDistanceFromHome(RandomWalk(4, 2, seed)), 1);
    }
    // One step and the walk home give the solved board back.
    EXPECT_TRUE(Shuffle(3, 0, 9).IsComplete());
}

TEST(Shuffle, WalkHomeGoesRightThenDown) {
    Board board = Board::Solved(3);
    board.Touch({2, 0}); // empty cell along the bottom row to the left
    board.Touch({0, 0}); // then up to the top left
    WalkBlankHome(board);
    // Going down first would have undone the two touches.
    EXPECT_EQ(board.Cells(), (std::vector<int>{2, 3, 6, 1, 5, 8, 4, 7, 0}));
}

TEST(Shuffle, NeedsReshuffleWithThreeOrMoreTilesAtHome) {
    EXPECT_FALSE(CheckNeedReshuffle(*Board::FromCells(3, {1, 2, 4, 3, 6, 5, 8, 7, 0})));
    EXPECT_FALSE(CheckNeedReshuffle(*Board::FromCells(3, {1, 2, 6, 3, 4, 5, 8, 7, 0})));
    EXPECT_TRUE(CheckNeedReshuffle(*Board::FromCells(3, {1, 2, 3, 5, 4, 6, 8, 7, 0})));
    EXPECT_TRUE(CheckNeedReshuffle(Board::Solved(3)));
}

// The deal written out step by step as the board's rules give it, on a plain grid: the tests hold
// ShuffleForRank to it.
class ReferenceDeal {
public:
    ReferenceDeal(int rank, std::function<std::int32_t()> tickCount)
        : rank_(rank), tickCount_(std::move(tickCount)) {}

    // Rank 3: shuffle, then again while three or more tiles are home, ten shuffles at most, the
    // tenth kept whatever it shows. Ranks 4 to 6: one shuffle, no check.
    std::vector<int> Deal(int moveTimes) const {
        std::vector<int> grid = ShuffleOnce(moveTimes);
        if (rank_ == 3) {
            for (int shuffles = 1; shuffles < 10 && TilesAtHome(grid) > 2; ++shuffles) {
                grid = ShuffleOnce(moveTimes);
            }
        }
        return grid;
    }

private:
    std::vector<int> ShuffleOnce(int randCount) const {
        const int n = rank_;
        std::vector<int> grid(static_cast<std::size_t>(n * n));
        for (int i = 0; i < n * n - 1; ++i) {
            grid[static_cast<std::size_t>(i)] = i + 1;
        }
        grid.back() = 0;
        // (row step, col step)
        std::vector<std::pair<int, int>> directions{{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
        SubtractiveRandom random(tickCount_()); // a new generator per shuffle
        int row = n - 1;
        int col = n - 1;
        const auto swapWith = [&](int toRow, int toCol) {
            std::swap(grid[static_cast<std::size_t>(row * n + col)],
                      grid[static_cast<std::size_t>(toRow * n + toCol)]);
            row = toRow;
            col = toCol;
        };
        do {
            std::vector<std::pair<std::int32_t, std::pair<int, int>>> keyed;
            for (const auto& direction : directions) {
                keyed.push_back({random.Next(-1, 1), direction}); // -1 or 0
            }
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (std::size_t i = 0; i < keyed.size(); ++i) {
                directions[i] = keyed[i].second;
            }
            for (const auto& [rowStep, colStep] : directions) {
                if (CheckRCValid(n, {row + rowStep, col + colStep})) {
                    swapWith(row + rowStep, col + colStep);
                    break;
                }
            }
        } while (--randCount > 0);
        while (row != n - 1 || col != n - 1) {
            col < n - 1 ? swapWith(row, col + 1) : swapWith(row + 1, col);
        }
        return grid;
    }

    int TilesAtHome(const std::vector<int>& grid) const {
        int count = 0;
        for (std::size_t i = 0; i < grid.size(); ++i) {
            count += grid[i] == static_cast<int>(i) + 1 ? 1 : 0;
        }
        return count;
    }

    int rank_;
    std::function<std::int32_t()> tickCount_;
};

// A millisecond tick count read `perTick` times before it moves on, wrapping like the real one.
struct Ticks {
    std::int32_t start = 0;
    int perTick = 1;
    int readings = 0;
    std::int32_t operator()() {
        const auto elapsed = static_cast<std::uint32_t>(readings++ / perTick);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(start) + elapsed);
    }
};

TEST(ShuffleForRank, DealsWhatTheStepByStepDealDealsForEveryRankCountAndClock) {
    constexpr int kSceneMoveTimes[] = {400, 1500, 4200, 9600};
    constexpr std::int32_t kStarts[] = {0,
                                        7,
                                        42,
                                        -77,
                                        123456789,
                                        std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::max()};
    // A new millisecond at every reading, every third one, and none during the deal.
    constexpr int kReadingsPerTick[] = {1, 3, 1000};
    int tenthsKept = 0;
    int solvedDeals = 0;
    for (int rank = kMinRank; rank <= kMaxRank; ++rank) {
        // Counts of 0 or less make one step (the reference's countdown would wrap at the lowest int).
        for (const int moveTimes : {-5, 0, 1, 2, 6, kSceneMoveTimes[rank - 3]}) {
            for (const std::int32_t start : kStarts) {
                for (const int perTick : kReadingsPerTick) {
                    SCOPED_TRACE(testing::Message() << "rank " << rank << ", moveTimes " << moveTimes
                                                    << ", tick " << start << " read " << perTick << " times");
                    Ticks ticks{.start = start, .perTick = perTick};
                    const Board board = ShuffleForRank(rank, moveTimes, std::ref(ticks));
                    Ticks referenceTicks{.start = start, .perTick = perTick};
                    ASSERT_EQ(board.Cells(), ReferenceDeal(rank, std::ref(referenceTicks)).Deal(moveTimes));
                    EXPECT_EQ(ticks.readings, referenceTicks.readings) << "one reading per shuffle";

                    EXPECT_EQ(board.Blank(), (Cell{rank - 1, rank - 1}));
                    EXPECT_TRUE(IsSolvable(board));
                    if (rank == 3) {
                        EXPECT_LE(ticks.readings, kMaxRank3Shuffles);
                        if (ticks.readings < kMaxRank3Shuffles) {
                            EXPECT_FALSE(CheckNeedReshuffle(board))
                                << "kept before the tenth: at most two home";
                        }
                        tenthsKept += ticks.readings == kMaxRank3Shuffles && CheckNeedReshuffle(board);
                    } else {
                        EXPECT_EQ(ticks.readings, 1) << "never shuffled again";
                    }
                    solvedDeals += board.IsComplete();
                }
            }
        }
    }
    EXPECT_GT(tenthsKept, 0) << "the table reaches a tenth shuffle kept with many tiles home";
    EXPECT_GT(solvedDeals, 0) << "the table reaches solved deals";
}

TEST(ShuffleForRank, ASingleStepWalksStraightBackSoEveryRankIsDealtTheSolvedBoard) {
    for (int rank = kMinRank; rank <= kMaxRank; ++rank) {
        for (const int moveTimes : {-3, 0, 1}) {
            Ticks ticks{.start = 1000 * rank};
            EXPECT_TRUE(ShuffleForRank(rank, moveTimes, std::ref(ticks)).IsComplete())
                << rank << " " << moveTimes;
            EXPECT_EQ(ticks.readings, rank == 3 ? kMaxRank3Shuffles : 1)
                << "rank 3 keeps the tenth shuffle, solved as it is";
        }
    }
}

TEST(ShuffleForRank, RankThreeShufflesWithinOneMillisecondRepeatTheSamePosition) {
    // A six-step walk often leaves three or more tiles home.
    std::int32_t now = 0;
    while (!CheckNeedReshuffle(Shuffle(3, 6, now)) || CheckNeedReshuffle(Shuffle(3, 6, now + 1))) {
        ++now;
    }
    Ticks held{.start = now, .perTick = 1000};
    EXPECT_EQ(ShuffleForRank(3, 6, std::ref(held)), Shuffle(3, 6, now)) << "ten times the same walk";
    EXPECT_EQ(held.readings, kMaxRank3Shuffles);

    // The tick moves on after the third shuffle: the fourth is a new walk, and it is kept.
    Ticks moving{.start = now, .perTick = 3};
    EXPECT_EQ(ShuffleForRank(3, 6, std::ref(moving)), Shuffle(3, 6, now + 1));
    EXPECT_EQ(moving.readings, 4);
}

} // namespace
} // namespace Game
