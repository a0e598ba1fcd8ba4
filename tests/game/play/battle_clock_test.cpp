#include "battle_fixture.h"

#include "game/state/save_file.h"

#include <fstream>
#include <sstream>

namespace Game::test {
namespace {

using engine::PointerPhase;

TEST_F(BattleTest, TheClockStartsTheFrameAfterTheFirstTouchOnATile) {
    StartBoard(3);
    Frames(5);
    EXPECT_EQ(Battle::gameTime, 0.0f) << "a ready board waits for the first touch";
    EXPECT_EQ(TimerText(), "-") << "the label keeps the scene's text until the first tick";

    engine::Input::QueuePointer(1, PointerPhase::Down, CellScreen({0, 0}));
    Frames(1);
    EXPECT_EQ(Battle::gameTime, 0.0f) << "the frame of the first touch does not count";
    Frames(1);
    EXPECT_FLOAT_EQ(Battle::gameTime, 1.0f / 60.0f);
    EXPECT_EQ(TimerText(), "0.0");

    Frames(7);
    EXPECT_FLOAT_EQ(Battle::gameTime, 8.0f / 60.0f);
    EXPECT_EQ(TimerText(), "0.1");
    EXPECT_FALSE(engine::World::Get().HasScheduledWork()) << "the running clock alone needs no frame";
    ASSERT_TRUE(engine::World::Get().SecondsUntilRequestedFrame());
    EXPECT_NEAR(*engine::World::Get().SecondsUntilRequestedFrame(), 0.15 - 8.0 / 60.0, 1e-6)
        << "but the one its text changes in";
}

TEST_F(BattleTest, APopUpFormHoldsTheClockAndTheTouchesUntilItCloses) {
    Battle& battle = StartBoard(3);
    // This touch is out of line with the empty cell at (2, 2), so it starts the clock and moves no
    // tile. The tap's second frame and the three after it make held 4/60.
    TapCell({0, 0});
    Frames(3);
    const float held = Battle::gameTime;

    const engine::Template pauseForm("PauseForm", PopUpFormData("PauseForm"));
    TOOLS::BaseUIForm* form = TOOLS::UIManager::GetInstance().PopForm(pauseForm);
    ASSERT_NE(form, nullptr);
    Frames(10);
    // Tile 8 lies next to the empty cell, so a handled touch would move it and show in BlankPos.
    TapCell({2, 1});
    EXPECT_EQ(Battle::gameTime, held);
    EXPECT_EQ(battle.BlankPos(), (Cell{2, 2})) << "no touch is handled under a pop-up form";

    form->Close(); // without out-animations it leaves the form list at once
    Frames(2);
    EXPECT_FLOAT_EQ(Battle::gameTime, held + 2.0f / 60.0f) << "the clock goes on from where it stood";
    TapCell({2, 1});
    EXPECT_EQ(battle.BlankPos(), (Cell{2, 1}));
}

// From the solved board, tile 8 slides out; the tap that slides it back wins.
class BattleWinTest : public BattleTest {
protected:
    // Leaves the empty cell at (2, 1) with the clock already running, which WinAt needs for both
    // of its frames to count. The check is an EXPECT because a gtest ASSERT cannot stand in a
    // function that returns a value.
    Battle& OneMoveFromTheEnd() {
        Battle& battle = StartBoard(3);
        TapCell({2, 1});
        SettleSlides();
        EXPECT_FALSE(battle.IsCompelete());
        return battle;
    }
    // The winning tap takes two frames, both counted by the clock: it ends at `time`.
    void WinAt(float time) {
        Battle::gameTime = time - 2.0f / 60.0f;
        TapCell({2, 2});
    }
    bool WinFormOpen() const { return engine::GameObject::Find("WinForm(Clone)") != nullptr; }
};

TEST_F(BattleWinTest, TheWinningMoveStopsTheClockAtOnceAndTheWinFormOpensHalfASecondLater) {
    Battle& battle = OneMoveFromTheEnd();
    WinAt(30.0f);
    const float final = Battle::gameTime;

    EXPECT_TRUE(battle.IsCompelete());
    EXPECT_TRUE(Battle::pauseUpdate);
    EXPECT_TRUE(battle.Boxes()[7]->IsMoving()) << "the win does not wait for the last slide";
    EXPECT_FALSE(WinFormOpen());

    Frames(29);
    EXPECT_FALSE(WinFormOpen());
    EXPECT_EQ(Battle::gameTime, final);
    Frames(1);
    EXPECT_TRUE(WinFormOpen());
    EXPECT_TRUE(TOOLS::UIManager::GetInstance().HasPopForm());

    TapCell({2, 1});
    EXPECT_EQ(battle.BlankPos(), (Cell{2, 2})) << "a won board takes no more touches";
    EXPECT_EQ(Battle::gameTime, final);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A record of 0 means none yet; stored tells whether the win writes the save file, and expected is
// the record afterwards.
struct RecordCase {
    const char* name;
    float record;
    float time;
    bool stored;
    float expected;
};

// The third case pins the comparison to the unrounded time: 12.26 beats 12.3, although it is
// stored as 12.3 again.
TEST_F(BattleWinTest, AWinStoresTheTimeRoundedToOneDecimalWhenItIsTheFirstOrStrictlyFaster) {
    const RecordCase cases[] = {
        {"first record", 0.0f, 12.26f, true, 12.3f},
        {"faster", 20.0f, 12.26f, true, 12.3f},
        {"faster by less than the rounding", 12.3f, 12.26f, true, 12.3f},
        {"slower", 10.0f, 12.26f, false, 10.0f},
        {"rounds to no time at all", 5.0f, 0.04f, true, 0.0f},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        OneMoveFromTheEnd();
        manager->SetRecord(3, c.record);
        manager->SetRecord(4, 7.5f);
        // With the old file gone, a file found after the win must come from that win.
        fs::remove(SavePath());

        WinAt(c.time);
        EXPECT_FLOAT_EQ(manager->GetRecord(3), c.expected);
        EXPECT_FLOAT_EQ(manager->GetRecord(4), 7.5f) << "other ranks keep theirs";
        ASSERT_EQ(fs::exists(SavePath()), c.stored);
        if (c.stored) {
            const std::optional<GameData> saved = ParseGameData(ReadFile(SavePath()));
            ASSERT_TRUE(saved.has_value());
            EXPECT_FLOAT_EQ(saved->rts.at(3), c.expected);
        }
        Frames(30); // the win form opens before the next case resets the world
        // gtest calls this pair once around the whole test, so each case rebuilds the world by
        // hand. Ending with SetUp leaves a live world for gtest's own TearDown.
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace Game::test
