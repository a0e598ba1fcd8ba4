#include "app/script_player.h"

#include "engine/core/world.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// The run ends when the script does, unless the script hands the game over to keep running.
TEST(ScriptPlayer, EndsTheRunAtItsEndUnlessToldToKeepRunning) {
    engine::World::Get().Reset();
    ScriptPlayer ends({{1, WaitSeconds{0.0}}}, {});
    EXPECT_TRUE(ends.AfterFrame());

    // What follows keep-running never runs, not even a quit.
    ScriptPlayer handsOver({{1, WaitSeconds{0.0}}, {2, KeepRunning{}}, {3, Quit{}}}, {});
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(handsOver.AfterFrame()) << "frame " << frame;
    }
}

// An autoplayer appends commands for as long as it plays: played ones must not pile up.
TEST(ScriptPlayer, KeepsOnlyTheCommandsItHasNotPlayedYet) {
    engine::World::Get().Reset();
    ScriptPlayer player({}, {});
    for (int game = 0; game < 1000; ++game) {
        player.Append(WaitSeconds{0.0});
        player.Append(WaitSeconds{0.0});
        EXPECT_TRUE(player.AfterFrame());
        ASSERT_EQ(player.Pending(), 0u) << "after game " << game;
    }
    player.Append(WaitSeconds{1.0});
    player.Append(Quit{});
    EXPECT_FALSE(player.AfterFrame()) << "the wait needs game time";
    EXPECT_EQ(player.Pending(), 2u);
}

} // namespace
} // namespace app
