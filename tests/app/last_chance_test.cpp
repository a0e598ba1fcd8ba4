#include "app/last_chance.h"

#include "engine/core/log.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <thread>

namespace app {
namespace {

TEST(LastChanceTest, AnErrorOutOfTheRunIsLoggedAndExitsWithOne) {
    engine::LogCapture capture;
    EXPECT_EQ(RunWithLastChance([] { return 2; }), 2);
    EXPECT_EQ(RunWithLastChance([]() -> int { throw std::runtime_error("outside every guard"); }), 1);
    EXPECT_EQ(RunWithLastChance([]() -> int { throw 7; }), 1);
    EXPECT_THAT(
        capture.Texts(engine::LogLevel::Error),
        ::testing::ElementsAre(
            "slidepuzzle stopped on an error nothing caught: outside every guard",
            "slidepuzzle stopped on an error nothing caught: an exception that is not a std::exception"));
}

// An exception that leaves a thread of its own would abort the process (exit by signal).
TEST(LastChanceTest, AnErrorThatEndsAnotherThreadIsLoggedAndExitsWithOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            InstallLastChanceHandler();
            std::thread([] { throw std::runtime_error("lost on a loader thread"); }).join();
        },
        ::testing::ExitedWithCode(1),
        "error: slidepuzzle stopped on an error nothing caught: lost on a loader thread");
}

} // namespace
} // namespace app
