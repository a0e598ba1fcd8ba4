/*
 * Drives the component that turns a finger's press and release into a left, right, up or down
 * event, using queued pointer input and counted frames. Recogniser creates one whose events write
 * words into `seen`, the test plays its touches, and `seen` is compared in order. Recognisers can
 * share a tag, and SetGestureValid switches all that carry it; this state lasts beyond a scene. A
 * touch is judged from a start marked in the frame it begins, so the number of frames between
 * queued phases affects the outcome.
 */
#include "support/world_fixture.h"

#include "engine/input/input.h"
#include "framework/widgets/simple_finger_gestures.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace TOOLS {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr auto kDown = engine::PointerPhase::Down;
constexpr auto kMove = engine::PointerPhase::Move;
constexpr auto kUp = engine::PointerPhase::Up;

// The value of the GestureType is the index, so this order of names must match the order of the
// enum. Listen relies on the same order for its events.
const char* Name(GestureType g) {
    static const char* const names[] = {"left", "right", "up", "down"};
    return names[static_cast<int>(g)];
}

class SimpleFingerGesturesTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Input::Install();
    }

    // A recogniser whose four events write into `seen`, each checking that it carries its own
    // type. Its fields are set before it awakes, as scene data sets them.
    SimpleFingerGestures& Recogniser(std::string tag = "", int checkDistance = 1, std::string label = "") {
        engine::GameObject& object = engine::GameObject::Create("gestures");
        // While the object is inactive the component does not awake, which leaves time to set the
        // tag and distance before SetActive(true).
        object.SetActive(false);
        auto& g = object.AddComponent<SimpleFingerGestures>();
        g.gesturesTag = std::move(tag);
        g.checkDistance = checkDistance;
        object.SetActive(true);
        Listen(g, std::move(label));
        return g;
    }
    void Listen(SimpleFingerGestures& g, std::string label) {
        GestureEvent* events[] = {&g.onSwipeLeftEvent, &g.onSwipeRightEvent, &g.onSwipeUpEvent,
                                  &g.onSwipeDownEvent};
        for (int i = 0; i < 4; ++i) {
            // The listener runs long after Listen has returned, so it holds its own copies of `i`
            // and `label`. It reaches `seen` through the fixture.
            events[i]->AddListener([this, i, label](GestureType type) {
                // An event that carries another direction's type records "wrong event", which no
                // expected list contains.
                seen.push_back(label + (static_cast<int>(type) == i ? Name(type) : "wrong event"));
            });
        }
    }
    // One finger pressed at `from`, held a frame, moved and lifted at `to`.
    void Swipe(engine::Vec2 from, engine::Vec2 to, int finger = 1) {
        engine::Input::QueuePointer(finger, kDown, from);
        Frames(2);
        engine::Input::QueuePointer(finger, kMove, to);
        Frames(1);
        engine::Input::QueuePointer(finger, kUp, to);
        Frames(2);
    }

    std::vector<std::string> seen;
};

TEST_F(SimpleFingerGesturesTest, TheLongerAxisDecidesAndATieIsVertical) {
    struct Case {
        engine::Vec2 move;
        const char* expected;
    };
    const Case cases[] = {
        {{30, -30}, "down"}, {{31, -30}, "right"}, {{-31, 30}, "left"},
        {{0, 5}, "up"},      {{-2, -40}, "down"},  {{1, 0}, "right"},
    };
    // One recogniser serves all the cases, so each swipe must also replace the start left by the
    // one before.
    Recogniser();
    const engine::Vec2 start{200, 300};
    for (const Case& c : cases) {
        seen.clear();
        Swipe(start, start + c.move);
        EXPECT_THAT(seen, ElementsAre(c.expected)) << c.move.x << ", " << c.move.y;
    }
}

TEST_F(SimpleFingerGesturesTest, ExactlyTheCheckDistanceIsASwipeAndOnePixelLessIsNot) {
    SimpleFingerGestures& g = Recogniser("", 10);
    // The movement (6, 8) has length 10, the square root of 36 + 64, and 8 is the longer axis, so
    // it counts as up.
    Swipe({100, 100}, {106, 108}); // length 10
    Swipe({100, 100}, {100, 91});  // length 9
    // The distance is changed on a live recogniser and applies from the next touch: length 0 still
    // falls short, while length 1 is enough.
    g.checkDistance = 1;
    Swipe({100, 100}, {100, 100});
    Swipe({100, 100}, {99, 100});
    EXPECT_THAT(seen, ElementsAre("up", "left"));
}

TEST_F(SimpleFingerGesturesTest, NothingCountsWhileTwoFingersAreDown) {
    Recogniser();
    engine::Input::QueuePointer(1, kDown, {100, 100});
    Frames(1);
    engine::Input::QueuePointer(2, kDown, {300, 300});
    Frames(1);
    // Finger 1 has moved 100 to the right, which would be a swipe on its own, but finger 2 is
    // still down.
    engine::Input::QueuePointer(1, kUp, {200, 100});
    Frames(1);
    EXPECT_THAT(seen, IsEmpty());
    // The second finger ends alone; its start was never seen with one finger down, so it is judged
    // from the first finger's: (100, 100) to (300, 200).
    engine::Input::QueuePointer(2, kUp, {300, 200});
    Frames(2);
    // From (100, 100) the movement is (200, 100), which is right. Measured from the second
    // finger's own press at (300, 300) it would be (0, -100), which is down.
    EXPECT_THAT(seen, ElementsAre("right"));
}

TEST_F(SimpleFingerGesturesTest, ATagSilencesEveryRecogniserThatCarriesItButNotUntaggedOnes) {
    SimpleFingerGestures::SetGestureValid("board", false); // not registered yet: no effect
    Recogniser("board", 1, "a:");
    Recogniser("board", 1, "b:");
    Recogniser("", 1, "free:");
    Swipe({0, 0}, {50, 0});
    EXPECT_THAT(seen, ElementsAre("a:right", "b:right", "free:right"));

    seen.clear();
    SimpleFingerGestures::SetGestureValid("board", false);
    Swipe({0, 0}, {-50, 0});
    // Just the untagged recogniser answers, since switching "board" off reaches both recognisers
    // that carry it.
    EXPECT_THAT(seen, ElementsAre("free:left"));

    seen.clear();
    SimpleFingerGestures::SetGestureValid("board", true);
    Swipe({0, 0}, {0, 50});
    EXPECT_THAT(seen, ElementsAre("a:up", "b:up", "free:up"));
}

TEST_F(SimpleFingerGesturesTest, ASecondRegistrationKeepsTheTagSilencedInLaterScenes) {
    Recogniser("menu", 1, "first scene:");
    SimpleFingerGestures::SetGestureValid("menu", false);
    scenes["Next"] = engine::Json::parse(R"({"objects": [{"name": "swipes", "components": [
        {"type": "TOOLS.SimpleFingerGestures", "fields": {"gesturesTag": "menu"}}]}]})");
    // The second scene brings a new recogniser with the tag "menu". Registering a known tag again
    // must not switch it back on.
    ASSERT_TRUE(engine::World::Get().LoadSceneNow("Next"));
    auto* next = engine::GameObject::Find("swipes")->GetComponent<SimpleFingerGestures>();
    Listen(*next, "");
    Swipe({0, 0}, {0, -50});
    EXPECT_THAT(seen, IsEmpty());
    SimpleFingerGestures::SetGestureValid("menu", true);
    Swipe({0, 0}, {0, -50});
    // The missing "first scene:" label shows that the word comes from the new recogniser and that
    // the earlier one no longer reports.
    EXPECT_THAT(seen, ElementsAre("down"));
}

TEST_F(SimpleFingerGesturesTest, ATouchBegunWhileSilencedIsJudgedFromTheEarlierStart) {
    Recogniser("quiet");
    Swipe({500, 500}, {500, 400}); // marks (500, 500)
    EXPECT_THAT(seen, ElementsAre("down"));
    seen.clear();
    SimpleFingerGestures::SetGestureValid("quiet", false);
    engine::Input::QueuePointer(1, kDown, {100, 100});
    Frames(2);
    SimpleFingerGestures::SetGestureValid("quiet", true);
    engine::Input::QueuePointer(1, kUp, {520, 500});
    Frames(2);
    EXPECT_THAT(seen, ElementsAre("right")); // from (500, 500), not from (100, 100)
}

TEST_F(SimpleFingerGesturesTest, WithoutAnyTouchYetTheStartIsTheOrigin) {
    SimpleFingerGestures& g = Recogniser();
    // Press and release are queued together but arrive in separate frames, so disabling the
    // component for the first one hides the press and leaves the release to be seen.
    engine::Input::QueuePointer(1, kDown, {0, 40});
    engine::Input::QueuePointer(1, kUp, {0, 40});
    g.SetEnabled(false);
    Frames(1); // the began frame is missed
    g.SetEnabled(true);
    Frames(1);
    // From the origin to (0, 40) is up. Measured from the real press at (0, 40) the length would
    // be 0, below the distance of 1, and nothing would be reported.
    EXPECT_THAT(seen, ElementsAre("up"));
}

} // namespace
} // namespace TOOLS
