#include "support/world_fixture.h"

#include "engine/input/input.h"
#include "engine/input/touch_tracker.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TouchInputTest : public testing_support::WorldTest {
protected:
    // The world is set up first. Install then clears what an earlier test left in the static Input
    // state, such as held touches or the multi-touch switch.
    void SetUp() override {
        WorldTest::SetUp();
        Input::Install();
    }
    // One frame: queue the events, run the frame, return the touch list it built.
    std::vector<Touch> Frame(const std::vector<PointerInput>& events = {}) {
        for (const PointerInput& e : events) {
            Input::QueuePointer(e.pointerId, e.phase, e.position);
        }
        Frames(1);
        // Returns a copy, so a list kept by a test does not change with later frames.
        return Input::touches();
    }
};

constexpr auto kDown = PointerPhase::Down;
constexpr auto kMove = PointerPhase::Move;
constexpr auto kUp = PointerPhase::Up;
constexpr auto kCancel = PointerPhase::Cancel;

const char* PhaseName(TouchPhase phase) {
    // Indexed by the value of the phase, so the order has to match the declaration of TouchPhase.
    static const char* const names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return names[static_cast<int>(phase)];
}

} // namespace

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// Touch. Inside the unnamed namespace it would not be found.
void PrintTo(const Touch& t, std::ostream* os) {
    *os << "{finger " << t.fingerId << " " << PhaseName(t.phase) << " at (" << t.position.x << ", "
        << t.position.y << ") moved (" << t.deltaPosition.x << ", " << t.deltaPosition.y << ")}";
}

namespace {

// The delta defaults to zero, as expected for touches that have just begun or did not move.
Touch T(int id, TouchPhase phase, Vec2 position, Vec2 delta = {}) {
    return {.fingerId = id, .position = position, .deltaPosition = delta, .phase = phase};
}

TEST_F(TouchInputTest, OneFingerGoesThroughEveryPhaseAndIsListedOneFrameAfterItEnds) {
    EXPECT_THAT(Frame({{1, kDown, {10, 20}}}), ElementsAre(T(1, TouchPhase::Began, {10, 20})));
    EXPECT_THAT(Frame(), ElementsAre(T(1, TouchPhase::Stationary, {10, 20})));
    // Two moves in one frame become one entry: the last position, and the movement since the
    // previous frame, (15, 24) - (10, 20) = (5, 4).
    EXPECT_THAT(Frame({{1, kMove, {12, 20}}, {1, kMove, {15, 24}}}),
                ElementsAre(T(1, TouchPhase::Moved, {15, 24}, {5, 4})));
    EXPECT_THAT(Frame({{1, kMove, {15, 24}}}), ElementsAre(T(1, TouchPhase::Stationary, {15, 24})))
        << "a move to the same place is no movement";
    // The lift brings a position of its own, one further along x, so an ended touch can still
    // report movement.
    EXPECT_THAT(Frame({{1, kUp, {16, 24}}}), ElementsAre(T(1, TouchPhase::Ended, {16, 24}, {1, 0})));
    EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(TouchInputTest, EventsOfOneFrameThatChangePhaseTwiceSpreadOverFrames) {
    // A tap faster than a frame still shows its press.
    EXPECT_THAT(Frame({{1, kDown, {5, 5}}, {1, kMove, {6, 5}}, {1, kUp, {7, 5}}}),
                ElementsAre(T(1, TouchPhase::Began, {5, 5})));
    // The move to (6, 5) is never listed by itself. The delta runs from the press to the lift, 7 -
    // 5 = 2, so no movement is lost.
    EXPECT_THAT(Frame(), ElementsAre(T(1, TouchPhase::Ended, {7, 5}, {2, 0})));
    EXPECT_THAT(Frame(), IsEmpty());

    // Lifted and pressed again in one frame: the new touch begins in the next one.
    Frame({{2, kDown, {0, 0}}});
    EXPECT_THAT(Frame({{2, kUp, {0, 0}}, {2, kDown, {9, 9}}}), ElementsAre(T(2, TouchPhase::Ended, {0, 0})));
    EXPECT_THAT(Frame(), ElementsAre(T(2, TouchPhase::Began, {9, 9})));
}

TEST_F(TouchInputTest, CancelledTouchesAndStrayEventsOfUnknownPointers) {
    Frame({{3, kDown, {1, 1}}});
    // Pointers 7 and 8 were never pressed, so their move and lift add no entry.
    EXPECT_THAT(Frame({{3, kCancel, {1, 1}}, {7, kMove, {2, 2}}, {8, kUp, {2, 2}}}),
                ElementsAre(T(3, TouchPhase::Canceled, {1, 1})));
    EXPECT_THAT(Frame(), IsEmpty());

    // A second press of a pointer that is still down cancels the first touch.
    Frame({{4, kDown, {1, 1}}});
    // The cancelled entry keeps the old place (1, 1). The new place (3, 3) appears only with the
    // touch that begins in the next frame.
    EXPECT_THAT(Frame({{4, kDown, {3, 3}}}), ElementsAre(T(4, TouchPhase::Canceled, {1, 1})));
    EXPECT_THAT(Frame(), ElementsAre(T(4, TouchPhase::Began, {3, 3})));
}

TEST_F(TouchInputTest, MultiTouchListsEveryFingerInPressOrder) {
    // Finger 2 is pressed first and stays first, although its id is higher.
    EXPECT_THAT(Frame({{2, kDown, {1, 1}}, {1, kDown, {2, 2}}}),
                ElementsAre(T(2, TouchPhase::Began, {1, 1}), T(1, TouchPhase::Began, {2, 2})));
    EXPECT_THAT(Frame({{1, kMove, {4, 2}}}),
                ElementsAre(T(2, TouchPhase::Stationary, {1, 1}), T(1, TouchPhase::Moved, {4, 2}, {2, 0})));
    EXPECT_EQ(Input::touchCount(), 2);
    // The argument is an index into the list, not a finger id: index 0 is finger 2 and index 1 is
    // finger 1. With two touches, -1 and 2 are both out of range.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_THROW(Input::GetTouch(2), std::out_of_range);
    EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

TEST_F(TouchInputTest, MultiTouchOffKeepsOnlyTheFirstFinger) {
    Input::SetMultiTouchEnabled(false);
    EXPECT_THAT(Frame({{1, kDown, {1, 1}}, {2, kDown, {2, 2}}}),
                ElementsAre(T(1, TouchPhase::Began, {1, 1})));
    // Finger 2 was pressed while finger 1 was down, so its later events are dropped as well.
    EXPECT_THAT(Frame({{2, kMove, {3, 3}}}), ElementsAre(T(1, TouchPhase::Stationary, {1, 1})));
    EXPECT_THAT(Frame({{1, kUp, {1, 1}}}), ElementsAre(T(1, TouchPhase::Ended, {1, 1})));
    EXPECT_THAT(Frame({{2, kUp, {3, 3}}}), IsEmpty()) << "the ignored finger stays ignored to its end";

    // A press in the frame the first finger is lifted waits for the next frame instead of vanishing.
    Frame({{1, kDown, {1, 1}}});
    // Finger 5 is not ignored like finger 2 above, because the first finger's lift comes before
    // its press in the queue.
    EXPECT_THAT(Frame({{1, kUp, {1, 1}}, {5, kDown, {6, 6}}}), ElementsAre(T(1, TouchPhase::Ended, {1, 1})));
    EXPECT_THAT(Frame(), ElementsAre(T(5, TouchPhase::Began, {6, 6})));
}

TEST_F(TouchInputTest, MouseQueriesReadPointerZero) {
    Frame({{0, kDown, {30, 40}}});
    // The Down query holds only in the frame of the press and the Up query only in the frame of
    // the lift. GetMouseButton is true from the press until the lift.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    Frame({{0, kMove, {31, 41}}});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{31, 41}));
    Frame({{0, kUp, {32, 42}}});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{32, 42})) << "the last position is kept";
}

TEST_F(TouchInputTest, PlatformEventsAreFlippedToBottomLeftOrigin) {
    Input::QueuePlatformEvents({.pointers = {{.id = 1, .phase = kDown, .position = {10, 100}}},
                                .keys = {{.key = Key::Up, .down = true}},
                                .wheels = {{.position = {20, 200}, .dx = 0, .dy = -2}}},
                               1280);
    Frames(1);
    EXPECT_THAT(Input::touches(), ElementsAre(T(1, TouchPhase::Began, {10, 1180})));
    EXPECT_TRUE(Input::GetKeyDown(Key::Up));
    EXPECT_THAT(Input::wheels(), ElementsAre(WheelInput{.position = {20, 1080}, .delta = {0, -2}}));
}

TEST_F(TouchInputTest, InstallForgetsEverything) {
    Input::SetMultiTouchEnabled(false);
    Frame({{1, kDown, {1, 1}}});
    // Still queued when Install runs. If the queue survived, the last Frame would list finger 2.
    Input::QueuePointer(2, kDown, {2, 2});
    Input::Install();
    // Multi-touch is on after every Install, whatever was set before.
    EXPECT_TRUE(Input::multiTouchEnabled());
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THAT(Frame(), IsEmpty());
}

} // namespace
} // namespace engine
