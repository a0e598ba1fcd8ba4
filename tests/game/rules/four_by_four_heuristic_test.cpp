#include "game/rules/four_by_four_heuristic.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

namespace Game {
namespace {

// FNV-1a, 64 bits, of a database's bytes, by its tiles.
std::map<std::vector<int>, std::uint64_t> Digests(const FourByFourHeuristic& heuristic) {
    std::map<std::vector<int>, std::uint64_t> digests;
    for (const FourByFourHeuristic::Lookup& lookup : heuristic.Lookups()) {
        std::uint64_t digest = 0xcbf29ce484222325ull;
        for (const std::uint8_t byte : lookup.database->ExcessBytes()) {
            digest = (digest ^ byte) * 0x100000001b3ull;
        }
        digests[lookup.database->Tiles()] = digest;
    }
    return digests;
}

// The bytes of every database as the build that queued its frontier made them; the search figures
// in docs/solver.md were measured on them.
const std::map<std::vector<int>, std::uint64_t> kDigests{
    {{1, 2, 3, 4, 5, 6}, 0xc92ba5be8079bb14ull},  {{7, 8, 11, 12, 14, 15}, 0x95394fa338d91da6ull},
    {{1, 2, 5, 6, 9, 10}, 0xb154319f2c3c62c9ull}, {{9, 10, 13}, 0x8a4f87cdbc1a237cull},
    {{11, 12, 15}, 0xfc0c4e81be176292ull},        {{3, 4, 13}, 0x47006822ed657edeull},
    {{13, 14, 15}, 0xc4c8acd1030fc185ull},        {{1, 2, 15}, 0xe52f7116de441d20ull},
};

// The first callers may come from several threads at once (a hint worker, a tool): they all wait for
// one build and get the same databases.
TEST(FourByFourHeuristic, SharedDatabasesAreBuiltOnceForEveryThreadAndFitTheMemoryGoal) {
    std::vector<const FourByFourHeuristic*> got(4, nullptr);
    std::vector<std::thread> callers;
    for (const FourByFourHeuristic*& heuristic : got) {
        callers.emplace_back([&heuristic] { heuristic = &FourByFourHeuristic::Shared(); });
    }
    for (std::thread& caller : callers) {
        caller.join();
    }
    for (const FourByFourHeuristic* heuristic : got) {
        EXPECT_EQ(heuristic, &FourByFourHeuristic::Shared());
    }
    EXPECT_TRUE(FourByFourHeuristic::Ready());
    EXPECT_LE(got[0]->MemoryBytes(), 12'000'000u);
    FourByFourWhere solved{};
    for (std::size_t tile = 1; tile < 16; ++tile) {
        solved[tile] = static_cast<std::uint8_t>(tile - 1);
    }
    solved[0] = 15;
    EXPECT_EQ(got[0]->Estimate(solved), 0);
    EXPECT_EQ(Digests(*got[0]), kDigests);
}

// A caller that leaves (the hint worker when the game quits) stops the process's build after the
// slice under way and gets none; the next caller goes on from where it stopped.
TEST(FourByFourHeuristic, AnAbandonedBuildStopsWithinASliceAndGoesOnAtTheNextCall) {
    if (FourByFourHeuristic::Ready()) {
        GTEST_SKIP() << "an earlier test of this process built the databases (ctest runs each test alone)";
    }
    EXPECT_EQ(FourByFourHeuristic::Shared([] { return true; }), nullptr);
    EXPECT_EQ(FourByFourHeuristic::SharedSlicesDone(), 0u);

    std::atomic<bool> leaving{false};
    const FourByFourHeuristic* got = nullptr;
    std::thread caller([&] { got = FourByFourHeuristic::Shared([&leaving] { return leaving.load(); }); });
    while (FourByFourHeuristic::SharedSlicesDone() < 3 && !FourByFourHeuristic::Ready()) {
        std::this_thread::yield();
    }
    leaving = true;
    const std::uint64_t slicesAtLeave = FourByFourHeuristic::SharedSlicesDone();
    caller.join();
    EXPECT_LE(FourByFourHeuristic::SharedSlicesDone(), slicesAtLeave + 1);
    EXPECT_EQ(got, nullptr);
    EXPECT_FALSE(FourByFourHeuristic::Ready());

    EXPECT_EQ(Digests(FourByFourHeuristic::Shared()), kDigests);
    EXPECT_TRUE(FourByFourHeuristic::Ready());
}

} // namespace
} // namespace Game
