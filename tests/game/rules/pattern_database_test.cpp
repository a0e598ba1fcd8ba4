#include "game/rules/pattern_database.h"

#include "game/rules/pattern_database_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <limits>

namespace Game {
namespace {

constexpr int kCells = 16;

bool Adjacent(int a, int b) {
    return (a / 4 == b / 4 && std::abs(a - b) == 1) || std::abs(a - b) == 4;
}

// Every placement of a group with its fewest moves, by a plain search over the group's cells and the
// empty cell's: a step of the empty cell onto a cell outside the group is free, a swap with a tile of
// the group costs one, and the search starts from the solved board.
std::vector<std::pair<std::vector<std::uint8_t>, int>> PlainPatternMoves(const std::vector<int>& tiles) {
    const std::size_t count = tiles.size();
    // A state is the group's cells and the empty cell in base 16.
    auto encode = [](const std::vector<std::uint8_t>& cells, int blank) {
        std::size_t key = static_cast<std::size_t>(blank);
        for (const std::uint8_t cell : cells) {
            key = key * kCells + cell;
        }
        return key;
    };
    std::size_t states = kCells;
    for (std::size_t i = 0; i < count; ++i) {
        states *= kCells;
    }
    std::vector<int> distance(states, std::numeric_limits<int>::max());
    std::vector<std::uint8_t> home;
    for (const int tile : tiles) {
        home.push_back(static_cast<std::uint8_t>(tile - 1));
    }
    std::deque<std::pair<std::vector<std::uint8_t>, int>> queue{{home, kCells - 1}};
    distance[encode(home, kCells - 1)] = 0;
    while (!queue.empty()) {
        const auto [cells, blank] = queue.front();
        queue.pop_front();
        const int here = distance[encode(cells, blank)];
        for (int next = 0; next < kCells; ++next) {
            if (!Adjacent(blank, next)) {
                continue;
            }
            std::vector<std::uint8_t> moved = cells;
            int cost = 0;
            for (std::uint8_t& cell : moved) {
                if (cell == next) {
                    cell = static_cast<std::uint8_t>(blank);
                    cost = 1;
                }
            }
            int& there = distance[encode(moved, next)];
            if (here + cost < there) {
                there = here + cost;
                if (cost == 0) {
                    queue.emplace_front(moved, next);
                } else {
                    queue.emplace_back(moved, next);
                }
            }
        }
    }
    // The fewest over every place of the empty cell.
    std::vector<std::pair<std::vector<std::uint8_t>, int>> placements;
    std::vector<std::uint8_t> cells(count);
    auto visit = [&](auto&& self, std::size_t i, unsigned used) -> void {
        if (i == count) {
            int fewest = std::numeric_limits<int>::max();
            for (int blank = 0; blank < kCells; ++blank) {
                if ((used & (1u << blank)) == 0) {
                    fewest = std::min(fewest, distance[encode(cells, blank)]);
                }
            }
            placements.emplace_back(cells, fewest);
            return;
        }
        for (int cell = 0; cell < kCells; ++cell) {
            if ((used & (1u << cell)) == 0) {
                cells[i] = static_cast<std::uint8_t>(cell);
                self(self, i + 1, used | (1u << cell));
            }
        }
    };
    visit(visit, 0, 0);
    return placements;
}

// Groups that leave the empty cell's home open, and ones that wall it in when they stand at home
// (tiles 12 and 15 close the bottom-right corner), which the search must keep apart.
TEST(PatternDatabase, EveryPlacementMatchesAPlainSearch) {
    for (const std::vector<int>& tiles :
         {std::vector<int>{1, 2, 3}, std::vector<int>{13, 14, 15}, std::vector<int>{12, 15},
          std::vector<int>{11, 12, 15}, std::vector<int>{6}}) {
        const PatternDatabase database = PatternDatabase::Build(tiles);
        for (const auto& [cells, moves] : PlainPatternMoves(tiles)) {
            ASSERT_EQ(database.Moves(cells.data()), moves) << "group of tile " << tiles[0];
        }
    }
}

// A group's database read through a mirror of the board is its mirror image's database: what lets one
// database serve several groups.
TEST(PatternDatabase, MirrorImageReadsTheSameDatabase) {
    const PatternDatabase left = PatternDatabase::Build({1, 2, 5});
    const PatternDatabase right = PatternDatabase::Build({4, 3, 8});
    const auto mirror = [](std::uint8_t cell) {
        return static_cast<std::uint8_t>(cell / 4 * 4 + 3 - cell % 4);
    };
    for (const auto& [cells, moves] : PlainPatternMoves({4, 3, 8})) {
        const std::vector<std::uint8_t> mirrored{mirror(cells[0]), mirror(cells[1]), mirror(cells[2])};
        ASSERT_EQ(left.Moves(mirrored.data()), moves);
        ASSERT_EQ(right.Moves(cells.data()), moves);
    }
}

TEST(PatternDatabase, IndexIsDenseAndOneToOne) {
    std::vector<bool> seen(16 * 15 * 14, false);
    for (std::uint8_t a = 0; a < 16; ++a) {
        for (std::uint8_t b = 0; b < 16; ++b) {
            for (std::uint8_t c = 0; c < 16; ++c) {
                if (a == b || b == c || a == c) {
                    continue;
                }
                const std::uint8_t cells[] = {a, b, c};
                const std::uint32_t index = PatternDatabase::Index(cells, 3);
                ASSERT_LT(index, seen.size());
                ASSERT_FALSE(seen[index]);
                seen[index] = true;
            }
        }
    }
}

// Stepped a state at a time, a build stops and goes on again after every mask of cells of every
// layer; it must give the bytes of one that does a whole layer a step, with no slice expanding more
// than one mask's states. Five tiles: 120 orders on each mask, at most 4 regions of the empty cell.
TEST(PatternDatabaseBuilder, ABuildInManySmallSlicesGivesTheTablesOfOneInWholeLayers) {
    const std::vector<int> tiles{1, 2, 5, 6, 9};
    PatternDatabaseBuilder small(tiles, 1);
    int smallSteps = 0;
    std::uint64_t largestSlice = 0;
    for (bool done = false; !done; ++smallSteps) {
        const std::uint64_t before = small.Expanded();
        done = small.Step();
        largestSlice = std::max(largestSlice, small.Expanded() - before);
    }
    PatternDatabaseBuilder whole(tiles, std::numeric_limits<std::uint64_t>::max());
    int wholeSteps = 0;
    while (!whole.Step()) {
        ++wholeSteps;
    }
    EXPECT_LE(largestSlice, 120u * 4u);
    EXPECT_GT(smallSteps, 100 * wholeSteps);
    EXPECT_EQ(small.Expanded(), whole.Expanded());
    EXPECT_TRUE(small.Step());
    EXPECT_EQ(small.Take().ExcessBytes(), whole.Take().ExcessBytes());
}

TEST(PatternDatabaseBuilder, TheDatabaseIsTakenOnceAndOnlyWhenComplete) {
    PatternDatabaseBuilder builder({3, 4});
    EXPECT_THROW(builder.Take(), std::logic_error);
    while (!builder.Step()) {
    }
    EXPECT_EQ(builder.Take().ExcessBytes(), PatternDatabase::Build({3, 4}).ExcessBytes());
    EXPECT_THROW(builder.Take(), std::logic_error);
}

TEST(PatternDatabase, StoredExcessOfTheWrongShapeIsRefused) {
    const PatternDatabase built = PatternDatabase::Build({1, 2});
    EXPECT_TRUE(PatternDatabase::FromExcess({1, 2}, built.ExcessBytes()));
    EXPECT_FALSE(PatternDatabase::FromExcess({1, 2, 3}, built.ExcessBytes()));
    EXPECT_FALSE(PatternDatabase::FromExcess({1, 1}, built.ExcessBytes()));
    EXPECT_FALSE(PatternDatabase::FromExcess({1, 16}, built.ExcessBytes()));
    EXPECT_FALSE(PatternDatabase::FromExcess({}, {}));
    EXPECT_THROW(PatternDatabase::Build({0, 1}), std::invalid_argument);
}

} // namespace
} // namespace Game
