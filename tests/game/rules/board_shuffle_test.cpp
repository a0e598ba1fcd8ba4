#include "game/rules/board_shuffle.h"

#include "game/rules/solver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace Game {
namespace {

int BlankDistanceFromHome(const Board& board) {
    const int last = board.Rank() - 1;
    return std::abs(last - board.Blank().row) + std::abs(last - board.Blank().col);
}

// Hands out seed, seed + 1, ... and counts the readings.
struct CountingTicks {
    std::int32_t next = 0;
    int readings = 0;
    std::int32_t operator()() {
        ++readings;
        return next++;
    }
};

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

TEST(ShuffleForRank, RankThreeRetriesUntilAtMostTwoTilesAreHomeAndAtMostTenTimes) {
    int retried = 0;
    int exhausted = 0;
    for (std::int32_t start = 0; start < 400; ++start) {
        CountingTicks ticks{.next = start * 1000, .readings = 0};
        // Short walks often leave many tiles home, so both outcomes occur.
        const Board board = ShuffleForRank(3, 6, std::ref(ticks));
        ASSERT_GE(ticks.readings, 1);
        EXPECT_FALSE(board.IsComplete());
        if (ticks.readings <= kMaxRank3Shuffles) {
            EXPECT_EQ(board, Shuffle(3, 6, ticks.next - 1)) << "the last shuffle is the one kept";
        } else {
            EXPECT_TRUE(Shuffle(3, 6, start * 1000 + kMaxRank3Shuffles - 1).IsComplete())
                << "only a solved tenth shuffle is retried";
        }
        if (ticks.readings < kMaxRank3Shuffles) {
            EXPECT_FALSE(CheckNeedReshuffle(board));
        }
        retried += ticks.readings > 1;
        exhausted += ticks.readings == kMaxRank3Shuffles && CheckNeedReshuffle(board);
    }
    EXPECT_GT(retried, 0);
    EXPECT_GT(exhausted, 0);
}

// The clock of a fast machine: every reading in the same millisecond.
struct FrozenTicks {
    std::int32_t now = 0;
    int readings = 0;
    std::int32_t operator()() {
        ++readings;
        return now;
    }
};

TEST(ShuffleForRank, NoRankIsEverDealtTheSolvedBoardEvenWithinOneMillisecond) {
    for (int rank = kMinRank; rank <= kMaxRank; ++rank) {
        for (const int moveTimes : {-3, 0, 1, 2, 40}) {
            for (std::int32_t now = 0; now < 300; ++now) {
                FrozenTicks ticks{.now = now * 7919};
                ASSERT_FALSE(ShuffleForRank(rank, moveTimes, std::ref(ticks)).IsComplete())
                    << "rank " << rank << ", " << moveTimes << " steps, tick " << ticks.now;
            }
        }
    }
}

TEST(ShuffleForRank, ARetryWithinOneMillisecondIsANewWalk) {
    // Rank 4 keeps a shuffle at once unless it is solved: two short walks that are, then a new one.
    std::int32_t first = 0;
    while (!Shuffle(4, 2, first).IsComplete() || !Shuffle(4, 2, first + 1).IsComplete() ||
           Shuffle(4, 2, first + 2).IsComplete()) {
        ++first;
    }
    FrozenTicks ticks{.now = first};
    EXPECT_EQ(ShuffleForRank(4, 2, std::ref(ticks)), Shuffle(4, 2, first + 2));
    EXPECT_EQ(ticks.readings, 3);
}

TEST(ShuffleForRank, LargerRanksKeepTheFirstShuffleThatIsNotSolvedHoweverManyTilesAreHome) {
    for (int rank = 4; rank <= kMaxRank; ++rank) {
        std::int32_t seed = 0;
        while (Shuffle(rank, 6, seed).IsComplete()) {
            ++seed;
        }
        CountingTicks ticks{.next = seed};
        const Board board = ShuffleForRank(rank, 6, std::ref(ticks));
        EXPECT_EQ(board, Shuffle(rank, 6, seed));
        EXPECT_EQ(ticks.readings, 1);
        EXPECT_TRUE(CheckNeedReshuffle(board)) << "a six-step walk leaves most tiles home";
    }
}

TEST(ShuffleForRank, ALongShuffleMovesTilesSoTheBoardIsNoLongerComplete) {
    const Board board = ShuffleForRank(4, 200, [] { return 31; });
    EXPECT_FALSE(board.IsComplete());
    EXPECT_LT(board.CountTilesAtHome(), 15);
}

} // namespace
} // namespace Game
