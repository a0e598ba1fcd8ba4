#include "support/world_fixture.h"

#include "engine/input/input.h"
#include "engine/input/keys.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class KeyInputTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Input::Install();
    }
    void Frame(std::initializer_list<KeyEvent> events = {}) {
        for (const KeyEvent& event : events) {
            Input::QueueKey(event);
        }
        Frames(1);
    }
    // Down, held and up of one key in the frame just run.
    static std::string State(Key key) {
        return std::string(Input::GetKeyDown(key) ? "down " : "") + (Input::GetKey(key) ? "held " : "") +
               (Input::GetKeyUp(key) ? "up" : "");
    }
};

constexpr KeyEvent Press(Key key) {
    return {.key = key, .down = true};
}
constexpr KeyEvent Release(Key key) {
    return {.key = key, .down = false};
}

TEST_F(KeyInputTest, AKeyIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
    Frame({Press(Key::Left)});
    EXPECT_EQ(State(Key::Left), "down held ");
    Frame();
    EXPECT_EQ(State(Key::Left), "held ");
    Frame({Release(Key::Left)});
    EXPECT_EQ(State(Key::Left), "up");
    Frame();
    EXPECT_EQ(State(Key::Left), "");
    EXPECT_EQ(State(Key::Right), "") << "other keys are untouched";
}

TEST_F(KeyInputTest, APressAndReleaseInOneFrameAreSeenInTwoFramesAndNeverLost) {
    Frame({Press(Key::Return), Release(Key::Return), Press(Key::Space)});
    EXPECT_EQ(State(Key::Return), "down held ");
    EXPECT_EQ(State(Key::Space), "down held ") << "another key is not held up by it";
    Frame();
    EXPECT_EQ(State(Key::Return), "up");
}

TEST_F(KeyInputTest, ASecondPressOfAHeldKeyAndAReleaseOfAnUpKeyChangeNothing) {
    Frame({Release(Key::Escape)});
    EXPECT_EQ(State(Key::Escape), "");
    Frame({Press(Key::Escape)});
    Frame({Press(Key::Escape)});
    EXPECT_EQ(State(Key::Escape), "held ");
}

TEST_F(KeyInputTest, EitherCtrlKeyCountsAsControlHeld) {
    for (Key ctrl : {Key::LeftCtrl, Key::RightCtrl}) {
        Frame({Press(ctrl), Press(Key::Z)});
        EXPECT_TRUE(Input::ControlHeld());
        EXPECT_TRUE(Input::GetKeyDown(Key::Z));
        Frame({Release(ctrl), Release(Key::Z)});
        EXPECT_FALSE(Input::ControlHeld());
    }
}

TEST_F(KeyInputTest, WheelTurnsAreListedForTheirFrameOnlyAndSummed) {
    Input::QueueWheel({.position = {5, 5}, .delta = {0, 1}});
    Input::QueueWheel({.position = {6, 6}, .delta = {0.5f, 2}});
    Frames(1);
    EXPECT_EQ(Input::wheels().size(), 2u);
    EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{0.5f, 3}));
    Frames(1);
    EXPECT_TRUE(Input::wheels().empty());
    EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{}));
}

TEST_F(KeyInputTest, InstallForgetsHeldAndQueuedKeys) {
    Frame({Press(Key::A)});
    Input::QueueKey(Press(Key::B));
    Input::Install();
    Frame();
    EXPECT_EQ(State(Key::A), "");
    EXPECT_EQ(State(Key::B), "");
}

TEST_F(KeyInputTest, TypedTextIsTheFramesAfterItWasQueuedAndThenGone) {
    Input::QueueText("3d");
    Input::QueueText("\xE4\xB8\xAD");
    Frame();
    EXPECT_EQ(Input::typedText(), "3d\xE4\xB8\xAD");
    Frame();
    EXPECT_EQ(Input::typedText(), "");
}

TEST(KeyNames, LettersDigitsAndSpaceTypeTheirTextOtherKeysNone) {
    EXPECT_EQ(TextTyped(Key::D, false), "d");
    EXPECT_EQ(TextTyped(Key::D, true), "D");
    EXPECT_EQ(TextTyped(Key::Z, true), "Z");
    EXPECT_EQ(TextTyped(Key::Digit0, true), "0");
    EXPECT_EQ(TextTyped(Key::Digit9, false), "9");
    EXPECT_EQ(TextTyped(Key::Space, false), " ");
    for (const Key key : {Key::Return, Key::Backspace, Key::Tab, Key::F1, Key::Up, Key::LeftShift}) {
        EXPECT_EQ(TextTyped(key, false), "") << KeyName(key);
    }
}

TEST(KeyNames, EveryKeyHasTheNameItIsFoundByInAnyCase) {
    for (int i = 0; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        ASSERT_FALSE(KeyName(key).empty()) << i;
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_EQ(KeyFromName("escape"), Key::Escape);
    EXPECT_EQ(KeyFromName("left ctrl"), Key::LeftCtrl);
    EXPECT_EQ(KeyName(Key::F11), "F11");
    EXPECT_EQ(KeyName(Key::Digit7), "7");
    EXPECT_EQ(KeyFromName("Enter"), std::nullopt) << "SDL calls it Return";
    EXPECT_EQ(KeyFromName(""), std::nullopt);
}

} // namespace
} // namespace engine
