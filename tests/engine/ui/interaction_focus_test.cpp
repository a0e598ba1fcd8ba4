#include "interaction_fixture.h"

#include "engine/core/scene_data.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/dropdown_item.h"
#include "engine/ui/focus.h"
#include "engine/ui/reading_order.h"
#include "engine/ui/text.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(ReadingOrder, RowsFromTheTopEachFromTheLeft) {
    // y up: the first two sit in one row although the small one is lower, the third alone below.
    const std::vector<Rect> rects = {
        {.x = 400, .y = 1000, .width = 100, .height = 100}, // top row, right
        {.x = 300, .y = 500, .width = 300, .height = 80},   // bottom row
        {.x = 50, .y = 1020, .width = 60, .height = 40},    // top row, left, its centre inside the first
        {.x = 50, .y = 500, .width = 100, .height = 80},    // bottom row, left
    };
    EXPECT_THAT(ReadingOrder(rects), ElementsAre(2, 0, 3, 1));
    EXPECT_TRUE(ReadingOrder({}).empty());
}

// Buttons placed like a small screen: two in a row at the top, one under them. Each press counts.
class FocusTest : public testing_support::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Focus::Install();
        left = &AddButton("Left", {200, 1000});
        right = &AddButton("Right", {500, 1000});
        below = &AddButton("Below", {360, 600});
    }

    Button& AddButton(const std::string& name, Vec2 centre) {
        Button& button = Element(name, centre, {200, 100}).AddComponent<Button>();
        button.onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    void Key(engine::Key key, bool shift = false) {
        if (shift) {
            Input::QueueKey({.key = Key::LeftShift, .down = true});
        }
        Input::QueueKey({.key = key, .down = true});
        Frames(1);
        Input::QueueKey({.key = key, .down = false});
        if (shift) {
            Input::QueueKey({.key = Key::LeftShift, .down = false});
        }
        Frames(1);
    }

    Button* left = nullptr;
    Button* right = nullptr;
    Button* below = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(FocusTest, TabAndShiftTabGoRoundTheStopsInReadingOrderAndShowTheRing) {
    EXPECT_EQ(Focus::Current(), nullptr);
    EXPECT_THAT(Focus::Stops(), ElementsAre(left, right, below));
    Key(Key::Tab);
    EXPECT_EQ(Focus::Current(), left);
    EXPECT_TRUE(Focus::RingShown());
    Key(Key::Tab);
    Key(Key::Tab);
    EXPECT_EQ(Focus::Current(), below);
    Key(Key::Tab);
    EXPECT_EQ(Focus::Current(), left) << "round from the last to the first";
    Key(Key::Tab, true);
    EXPECT_EQ(Focus::Current(), below);
    EXPECT_TRUE(clicks.empty());

    Focus::Set(nullptr);
    Key(Key::Tab, true);
    EXPECT_EQ(Focus::Current(), below) << "with no focus Shift+Tab starts at the last stop";
}

TEST_F(FocusTest, EnterAndSpacePressTheFocusedControlOnlyWhileTheRingShows) {
    Key(Key::Tab);
    Key(Key::Tab);
    Key(Key::Return);
    Key(Key::Space);
    EXPECT_THAT(clicks, ElementsAre("Right", "Right"));

    Tap({360, 600});
    EXPECT_THAT(clicks, ElementsAre("Right", "Right", "Below"));
    EXPECT_EQ(Focus::Current(), below) << "a press gives the focus";
    EXPECT_FALSE(Focus::RingShown()) << "and hides the ring";
    Key(Key::Return);
    EXPECT_EQ(clicks.size(), 3u) << "without the ring Enter is the screen's";
    Key(Key::Tab);
    EXPECT_EQ(Focus::Current(), left) << "Tab goes on from the control pressed";
}

TEST_F(FocusTest, ControlsUnderAMaskOrSwitchedOffAreNoStopsAndACoveredFocusIsLost) {
    right->interactable = false;
    EXPECT_THAT(Focus::Stops(), ElementsAre(left, below));
    Key(Key::Tab);
    Key(Key::Tab);
    EXPECT_EQ(Focus::Current(), below);

    // A pop-up: a full-screen mask and one button of its own over the others.
    FullScreen("Mask");
    Button& ok = AddButton("Ok", {360, 800});
    Frames(1);
    EXPECT_THAT(Focus::Stops(), ElementsAre(&ok));
    EXPECT_EQ(Focus::Current(), nullptr) << "the focused button is covered";
    EXPECT_FALSE(Focus::RingShown());
    Key(Key::Return);
    EXPECT_TRUE(clicks.empty());
    Key(Key::Tab);
    EXPECT_EQ(Focus::Current(), &ok);
    Key(Key::Space);
    EXPECT_THAT(clicks, ElementsAre("Ok"));
}

TEST_F(FocusTest, ArrowsGoToTheFocusedControlAndKeysWithCtrlAreLeftAlone) {
    Key(Key::Tab);
    Key(Key::Down);
    EXPECT_FALSE(Focus::TookKey(Key::Down));
    Input::QueueKey({.key = Key::LeftCtrl, .down = true});
    Key(Key::Tab);
    Input::QueueKey({.key = Key::LeftCtrl, .down = false});
    EXPECT_EQ(Focus::Current(), left) << "a button takes no arrows, and Ctrl+Tab is no Tab";
}

// The dropdown of interaction_dropdown_test.cpp: 200 x 60 in the middle, options listed under it.
const char* const kDropdown = R"({
  "name": "Rank", "rect": true, "transform": {"sizeDelta": [200, 60]},
  "components": [
    {"type": "Test.Swatch"},
    {"type": "engine.Dropdown", "fields": {
      "template": {"ref": 2}, "captionText": {"ref": 3}, "value": 1,
      "options": [{"text": "3x3"}, {"text": "4x4"}, {"text": "5x5"}, {"text": "6x6"}]}}
  ],
  "children": [
    {"id": 3, "name": "Label", "rect": true, "components": [{"type": "engine.Text"}]},
    {"id": 2, "name": "Template", "active": false, "rect": true,
     "transform": {"anchoredPosition": [0, -150], "sizeDelta": [200, 240]},
     "components": [{"type": "Test.Swatch"}],
     "children": [
       {"name": "Item", "rect": true, "transform": {"anchoredPosition": [0, 90], "sizeDelta": [200, 60]},
        "components": [{"type": "Test.Swatch"}, {"type": "engine.DropdownItem", "fields": {"text": {"ref": 5}}}],
        "children": [{"id": 5, "name": "Item Label", "rect": true, "components": [{"type": "engine.Text"}]}]}
     ]}
  ]
})";

TEST_F(FocusTest, TheDropdownOpensMovesAndPicksWithKeys) {
    GameObject* object = SceneData::BuildObject(Json::parse(kDropdown), &canvas->transform(), "test");
    ASSERT_NE(object, nullptr);
    object->transform().SetPosition({360, 800, 0});
    auto* dropdown = object->GetComponent<Dropdown>();
    Frames(1);
    Key(Key::Tab);
    Key(Key::Tab);
    Key(Key::Tab);
    ASSERT_EQ(Focus::Current(), dropdown);

    Key(Key::Down);
    EXPECT_EQ(dropdown->value(), 2) << "Down on the shut list steps to the next option";
    Key(Key::Up);
    EXPECT_EQ(dropdown->value(), 1);

    Key(Key::Return);
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_EQ(Focus::Current(), dropdown->ItemAt(1)) << "the focus opens on the current option";
    Key(Key::Down);
    Key(Key::Down);
    Key(Key::Down);
    EXPECT_EQ(Focus::Current(), dropdown->ItemAt(3)) << "and stops at the last";
    EXPECT_THAT(Focus::Stops(), ::testing::Not(::testing::Contains(left))) << "the open list takes the keys";
    Key(Key::Up);
    Key(Key::Space);
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_FALSE(dropdown->IsExpanded());
    Frames(1);
    EXPECT_EQ(Focus::Current(), dropdown) << "the focus comes back to the dropdown";

    Key(Key::Space);
    Key(Key::Down);
    Key(Key::Escape);
    Frames(1);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 2) << "Escape picks nothing";
    EXPECT_EQ(Focus::Current(), dropdown);
    EXPECT_TRUE(clicks.empty());
}

} // namespace
} // namespace engine
