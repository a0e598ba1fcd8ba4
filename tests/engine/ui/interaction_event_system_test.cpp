#include "interaction_fixture.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared by the recorders, and it outlives a single test, so SetUp has to clear it.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Puts the object's name first, so the same recorder type can sit on several elements and still be
// told apart, as in "A down".
void Note(const Component& who, const std::string& what) {
    Events().push_back(who.gameObject().Name() + " " + what);
}

// Takes presses and clicks, like a button.
class Presses : public Component,
                public IPointerDownHandler,
                public IPointerUpHandler,
                public IPointerClickHandler {
    ENGINE_COMPONENT(Presses, "Test.PressRecorder", Component)
public:
    void OnPointerDown(PointerEventData&) override { Note(*this, "down"); }
    void OnPointerUp(PointerEventData&) override { Note(*this, "up"); }
    void OnPointerClick(PointerEventData&) override { Note(*this, "click"); }
};

// Takes clicks only.
class Clicks : public Component, public IPointerClickHandler {
    ENGINE_COMPONENT(Clicks, "Test.ClickRecorder", Component)
public:
    void OnPointerClick(PointerEventData&) override { Note(*this, "click"); }
};

// Takes drags, like a scroll rect.
class Drags : public Component,
              public IInitializePotentialDragHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
    ENGINE_COMPONENT(Drags, "Test.DragRecorder", Component)
public:
    void OnInitializePotentialDrag(PointerEventData&) override { Note(*this, "potential drag"); }
    void OnBeginDrag(PointerEventData&) override { Note(*this, "begin drag"); }
    // Records the movement since the last event in whole units, so the tests can check how far
    // each step went as well as that it came.
    void OnDrag(PointerEventData& data) override {
        Note(*this, "drag " + std::to_string(static_cast<int>(data.delta.x)) + "," +
                        std::to_string(static_cast<int>(data.delta.y)));
    }
    void OnEndDrag(PointerEventData&) override { Note(*this, "end drag"); }
};

class EventSystemTest : public testing_support::UiTest {
protected:
    static void SetUpTestSuite() {
        RegisterType<Presses>();
        RegisterType<Clicks>();
        RegisterType<Drags>();
    }
    void SetUp() override {
        UiTest::SetUp();
        Events().clear();
        a = &Element("A", {100, 100}, {100, 100});
        a->AddComponent<Presses>();
        b = &Element("B", {300, 100}, {100, 100});
        b->AddComponent<Presses>();
    }
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

TEST_F(EventSystemTest, PressAndReleaseOnTheSameElementIsAClick) {
    Tap({90, 110});
    EXPECT_THAT(Events(), ElementsAre("A down", "A up", "A click"));
}

TEST_F(EventSystemTest, PressOnOneElementAndReleaseOnAnotherIsNoClick) {
    Press({100, 100});
    // The release goes to A, where the press began, and B hears nothing.
    Release({300, 100});
    EXPECT_THAT(Events(), ElementsAre("A down", "A up"));

    Events().clear();
    Press({100, 100});
    Release({500, 500});
    EXPECT_THAT(Events(), ElementsAre("A down", "A up")) << "released over nothing";

    Events().clear();
    Press({500, 500});
    Release({100, 100});
    EXPECT_THAT(Events(), IsEmpty()) << "pressed over nothing";
}

TEST_F(EventSystemTest, CancelledTouchIsNoClick) {
    Press({100, 100});
    // A still gets its "up", so a pressed element is not left pressed, but no click follows.
    Cancel();
    EXPECT_THAT(Events(), ElementsAre("A down", "A up"));
}

TEST_F(EventSystemTest, ClickGoesToTheNearestAncestorThatTakesIt) {
    // The button has no graphic and cannot be hit itself. The touch hits the label, which takes no
    // clicks, and the click then goes up to its parent.
    GameObject& button = Element("Button", {500, 500}, {200, 80}, nullptr, false);
    button.AddComponent<Clicks>();
    Element("Label", {500, 500}, {100, 40}, &button);
    Tap({500, 500});
    EXPECT_THAT(Events(), ElementsAre("Button click"));
}

TEST_F(EventSystemTest, OnlyTheTopMostGraphicIsHitAndAMaskBlocksWhatLiesUnder) {
    GameObject& cover = Element("Cover", {100, 100}, {40, 40});
    cover.AddComponent<Clicks>();
    Tap({100, 100});
    EXPECT_THAT(Events(), ElementsAre("Cover click")) << "drawn later, so on top of A";

    // Created last, so it is drawn over both A and Cover.
    GameObject& mask = FullScreen("Mask");
    mask.GetComponent<Graphic>()->color = {0, 0, 0, 0};
    const struct {
        const char* name;
        bool raycastTarget;
        bool groupBlocks;
        std::vector<std::string> events;
    } cases[] = {
        {"an invisible mask still blocks", true, true, {}},
        {"a mask that takes no touches lets them through", false, true, {"A down", "A up", "A click"}},
        {"so does one under a group that does not block", true, false, {"A down", "A up", "A click"}},
    };
    // The group starts to matter in the last case, where it stops blocking while the graphic still
    // takes touches.
    auto& group = mask.AddComponent<CanvasGroup>();
    for (const auto& c : cases) {
        Events().clear();
        mask.GetComponent<Graphic>()->raycastTarget = c.raycastTarget;
        group.blocksRaycasts = c.groupBlocks;
        // This point is inside A (50 to 150) but outside Cover (80 to 120), so a touch that passes
        // the mask reaches A.
        Tap({60, 60});
        EXPECT_EQ(Events(), c.events) << c.name;
    }
}

TEST_F(EventSystemTest, DragBeyondTheThresholdGoesToTheDragHandlerAndEndsThePress) {
    // The list has no graphic, so the press lands on the item, and the drag handler is found on
    // its parent.
    GameObject& list = Element("List", {500, 500}, {300, 300}, nullptr, false);
    list.AddComponent<Drags>();
    GameObject& item = Element("Item", {500, 500}, {100, 100}, &list);
    item.AddComponent<Clicks>();

    Press({500, 500});
    EXPECT_THAT(Events(), ElementsAre("List potential drag"));
    Events().clear();
    MoveTo({505, 500});
    EXPECT_THAT(Events(), IsEmpty()) << "still within the threshold";
    // The delta runs from the last position, 505, and not from the press at 500, hence 25. The
    // repeated move to 530 has no delta and sends no drag.
    MoveTo({530, 500});
    MoveTo({530, 500});
    MoveTo({520, 500});
    // The finger comes up over the item, yet no click is expected, because the drag has ended the
    // press.
    Release({520, 500});
    EXPECT_THAT(Events(),
                ElementsAre("List begin drag", "List drag 25,0", "List drag -10,0", "List end drag"));
}

TEST_F(EventSystemTest, DragTakenOverFromAnotherElementCancelsItsClick) {
    GameObject& list = Element("List", {500, 500}, {300, 300}, nullptr, false);
    list.AddComponent<Drags>();
    GameObject& item = Element("Item", {500, 500}, {100, 100}, &list);
    auto& button = item.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    Press({500, 500});
    MoveTo({500, 540});
    // The release is at a new position, so the list first gets a last drag of 0,-40 and then the
    // end. Press and release are both over the button, which shows that it is the drag that
    // cancels the click.
    Release({500, 500});
    EXPECT_EQ(clicks, 0);
    EXPECT_THAT(Events(), ElementsAre("List potential drag", "List begin drag", "List drag 0,40",
                                      "List drag 0,-40", "List end drag"));

    Tap({500, 500});
    EXPECT_EQ(clicks, 1) << "a tap without a drag still clicks";
    button.interactable = false;
    Tap({500, 500});
    EXPECT_EQ(clicks, 1) << "a button that is not interactable ignores taps";
}

TEST_F(EventSystemTest, CapturedTouchesReachOnlyTheCapturingBranch) {
    int outside = 0;
    // While B holds the capture, a press outside its branch calls this function instead of
    // reaching an element. It runs once for a tap, on the press and not on the release.
    EventSystem::CaptureTouches(*b, [&] { ++outside; });
    Tap({100, 100});
    EXPECT_EQ(outside, 1);
    EXPECT_THAT(Events(), IsEmpty()) << "the press outside reaches nothing";
    Tap({300, 100});
    EXPECT_THAT(Events(), ElementsAre("B down", "B up", "B click"));

    EventSystem::ReleaseTouches(*b);
    Events().clear();
    Tap({100, 100});
    // Still 1: neither the tap on B nor the tap after the release of the capture called the
    // function.
    EXPECT_EQ(outside, 1);
    EXPECT_THAT(Events(), ElementsAre("A down", "A up", "A click"));
}

// The second finger goes down and up while the first is held. Both end in a click, so a press must
// be kept per pointer id.
TEST_F(EventSystemTest, EachFingerHasItsOwnPress) {
    Press({100, 100}, 1);
    Press({300, 100}, 2);
    Release({300, 100}, 2);
    Release({100, 100}, 1);
    EXPECT_THAT(Events(), ElementsAre("A down", "B down", "B up", "B click", "A up", "A click"));
}

} // namespace
} // namespace engine
