#include "game/rules/four_by_four_heuristic.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Game {
namespace {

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
}

} // namespace
} // namespace Game
