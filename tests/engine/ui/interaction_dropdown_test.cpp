#include "interaction_fixture.h"

#include "engine/core/log.h"
#include "engine/core/scene_data.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/dropdown_item.h"
#include "engine/ui/text.h"

#include <gmock/gmock.h>

#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stands for the screen that listens to the dropdown through scene data.
class RankPicker : public Component {
    ENGINE_COMPONENT(RankPicker, "Test.RankPicker", Component)
public:
    // Scene data binds listeners by method name, so SelectRank has to be reflected for the
    // "onValueChanged" entry in kDropdown to find it.
    static void Reflect(TypeBuilder<RankPicker>& t) { t.Method("SelectRank", &RankPicker::SelectRank); }
    void SelectRank(int index) { picked.push_back(index); }
    // Keeps the indices in the order heard, so a test can tell a missing event from a repeated
    // one.
    std::vector<int> picked;
};

// A 200 x 60 dropdown in the middle of the screen (y 610..670). Its template, below it, holds one
// item 60 high whose copies sit at y 580, 520, 460 and 400.
const char* const kDropdown = R"({
  "name": "Rank", "rect": true, "transform": {"sizeDelta": [200, 60]},
  "components": [
    {"type": "Test.Swatch"},
    {"type": "Test.RankPicker", "id": 9},
    {"type": "engine.Dropdown", "fields": {
      "template": {"ref": 2}, "captionText": {"ref": 3}, "value": 0,
      "options": [{"text": "3x3"}, {"text": "4x4"}, {"text": "5x5"}, {"text": "6x6"}],
      "onValueChanged": [{"target": {"ref": 9}, "method": "SelectRank"}]}}
  ],
  "children": [
    {"id": 3, "name": "Label", "rect": true, "components": [{"type": "engine.Text"}]},
    {"id": 2, "name": "Template", "active": false, "rect": true,
     "transform": {"anchoredPosition": [0, -150], "sizeDelta": [200, 240]},
     "components": [{"type": "Test.Swatch"}],
     "children": [
       {"name": "Item", "rect": true, "transform": {"anchoredPosition": [0, 90], "sizeDelta": [200, 60]},
        "components": [{"type": "Test.Swatch"},
                       {"type": "engine.DropdownItem", "fields": {"text": {"ref": 5}, "checkmark": {"ref": 6}}}],
        "children": [{"id": 5, "name": "Item Label", "rect": true, "components": [{"type": "engine.Text"}]},
                     {"id": 6, "name": "Check", "rect": true}]}
     ]}
  ]
})";

// The dropdown's centre, which is also the centre of the 720 x 1280 screen.
constexpr Vec2 kCaption{360, 640};
// Centre of an item in the open list, counted from 0 at the top: index 2 gives 580 - 120 = 460. It
// must agree with the template's offset and item height in kDropdown.
Vec2 ItemAt(int index) {
    return {360, 580.0f - 60.0f * static_cast<float>(index)};
}

class DropdownTest : public testing_support::UiTest {
protected:
    static void SetUpTestSuite() { RegisterType<RankPicker>(); }
    void SetUp() override {
        UiTest::SetUp();
        object = SceneData::BuildObject(Json::parse(kDropdown), &canvas->transform(), "test");
        ASSERT_NE(object, nullptr);
        dropdown = object->GetComponent<Dropdown>();
        picker = object->GetComponent<RankPicker>();
        Frames(1);
    }
    std::string Caption() const { return dropdown->captionText->text; }
    GameObject* List() const {
        Transform* list = object->transform().Find("Dropdown List");
        return list != nullptr ? &list->gameObject() : nullptr;
    }

    GameObject* object = nullptr;
    Dropdown* dropdown = nullptr;
    RankPicker* picker = nullptr;
};

TEST_F(DropdownTest, TapOpensTheListAsAChildWithOneItemPerOption) {
    EXPECT_EQ(Caption(), "3x3");
    // The two children are the label and the template. The open list adds a third, which the other
    // tests use to see whether it was removed.
    EXPECT_EQ(object->transform().childCount(), 2u);
    Tap(kCaption);
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_EQ(object->transform().childCount(), 3u);
    GameObject* list = List();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->activeSelf());
    std::vector<std::string> labels;
    std::vector<bool> checks;
    for (DropdownItem* item : list->GetComponentsInChildren<DropdownItem>()) {
        labels.push_back(item->text->text);
        checks.push_back(item->checkmark->activeSelf());
    }
    EXPECT_THAT(labels, ElementsAre("3x3", "4x4", "5x5", "6x6"));
    // Only the item of the current value, 0, shows its checkmark.
    EXPECT_THAT(checks, ElementsAre(true, false, false, false));
    EXPECT_FALSE(object->transform().Find("Template")->gameObject().activeSelf())
        << "the template stays hidden";
}

TEST_F(DropdownTest, PickingAnOptionSetsTheValueAndTheListGoes) {
    Tap(kCaption);
    Tap(ItemAt(2));
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(Caption(), "5x5");
    EXPECT_THAT(picker->picked, ElementsAre(2)) << "the listener bound in data hears the new index";
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(List(), nullptr);
    EXPECT_EQ(object->transform().childCount(), 2u);

    // The list has to close here as well, even though the value stays at 2 and no event is raised.
    Tap(kCaption);
    Tap(ItemAt(2));
    EXPECT_THAT(picker->picked, ElementsAre(2)) << "picking the current option changes nothing";
    EXPECT_EQ(object->transform().childCount(), 2u);
}

TEST_F(DropdownTest, APressElsewhereClosesTheListAndReachesNothingElse) {
    int otherClicks = 0;
    Element("Other", {100, 100}, {100, 100}).AddComponent<Button>().onClick.AddListener([&] {
        ++otherClicks;
    });
    Tap(kCaption);
    ASSERT_TRUE(dropdown->IsExpanded());
    Tap({100, 100});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(object->transform().childCount(), 2u);
    EXPECT_THAT(picker->picked, IsEmpty());
    EXPECT_EQ(otherClicks, 0);
    Tap({100, 100});
    EXPECT_EQ(otherClicks, 1) << "with the list shut, touches reach the screen again";

    Tap(kCaption);
    Tap(kCaption);
    EXPECT_FALSE(dropdown->IsExpanded()) << "a second tap on the caption closes the list too";
    Tap(kCaption);
    EXPECT_TRUE(dropdown->IsExpanded());
    Input::QueueKey({.key = Key::Escape, .down = true});
    Frames(2);
    EXPECT_FALSE(dropdown->IsExpanded()) << "and so does Escape";
    EXPECT_THAT(picker->picked, IsEmpty());
}

TEST_F(DropdownTest, TheWheelOverTheShutDropdownStepsThroughTheOptions) {
    const auto wheel = [this](Vec2 at, float notches) {
        Input::QueueWheel({.position = at, .delta = {0, notches}});
        Frames(1);
    };
    wheel(kCaption, -1);
    wheel(kCaption, -2);
    EXPECT_THAT(picker->picked, ElementsAre(1, 3)) << "towards the player: the next options";
    wheel(kCaption, -1);
    EXPECT_THAT(picker->picked, ElementsAre(1, 3)) << "the last option stays";
    wheel(kCaption, 0.5f);
    EXPECT_THAT(picker->picked, ElementsAre(1, 3)) << "half a notch is not yet a step";
    wheel(kCaption, 0.5f);
    EXPECT_THAT(picker->picked, ElementsAre(1, 3, 2)) << "two halves are";
    EXPECT_EQ(Caption(), "5x5");
    wheel({100, 100}, 1);
    EXPECT_THAT(picker->picked, ElementsAre(1, 3, 2)) << "a turn elsewhere is not for it";

    Tap(kCaption);
    ASSERT_TRUE(dropdown->IsExpanded());
    wheel(ItemAt(0), 1);
    wheel(kCaption, 1);
    EXPECT_THAT(picker->picked, ElementsAre(1, 3, 2))
        << "while the list is open, the wheel leaves the choice";
    EXPECT_TRUE(dropdown->IsExpanded());
}

TEST_F(DropdownTest, ValueSetByCodeRaisesTheEventOnlyWhenItChanges) {
    // The value starts at 0, so this changes nothing. The calls below give 3 (event), 3 again
    // (none), 9 clamped to 3 (none) and -4 clamped to 0 (event).
    dropdown->SetValue(0);
    EXPECT_THAT(picker->picked, IsEmpty());
    dropdown->SetValue(3);
    dropdown->SetValue(3);
    dropdown->SetValue(9);
    EXPECT_THAT(picker->picked, ElementsAre(3)) << "9 is clamped to the last option, which it already is";
    dropdown->SetValue(-4);
    EXPECT_THAT(picker->picked, ElementsAre(3, 0));
    // The caption must follow the value even when listeners are not told.
    dropdown->SetValueWithoutNotify(1);
    EXPECT_THAT(picker->picked, ElementsAre(3, 0));
    EXPECT_EQ(Caption(), "4x4");
}

TEST_F(DropdownTest, DisablingOrSwitchingOffTheDropdownKeepsTheListShut) {
    Tap(kCaption);
    // Disabling has to close an open list at once, with no frame in between.
    dropdown->SetEnabled(false);
    EXPECT_FALSE(dropdown->IsExpanded());
    dropdown->SetEnabled(true);
    // The component is enabled again but not interactable, so the tap must not open the list.
    dropdown->interactable = false;
    Tap(kCaption);
    EXPECT_FALSE(dropdown->IsExpanded());
}

TEST_F(DropdownTest, TemplateWithoutItemIsReported) {
    // Removes just the DropdownItem component and leaves its object in place. The frame that
    // follows lets the removal finish before Show looks for an item.
    Destroy(*object->transform().Find("Template/Item")->gameObject().GetComponent<DropdownItem>());
    Frames(1);
    LogCapture log;
    dropdown->Show();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Dropdown 'Rank': its template has no DropdownItem"));
    EXPECT_FALSE(dropdown->IsExpanded());
}

} // namespace
} // namespace engine
