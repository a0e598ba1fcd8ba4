/*
 * Checks when scrolling moves one loop item from one end of a window of placeholders to the other.
 * Shape and Notify turn a scroll type, a direction and a distance into the arguments of
 * OnValueChangedStep, so one table and one walk serve all four types without spelling out signs or
 * axes. The table probes single positions on either side of each threshold. The walk advances its
 * own window by each returned move and feeds it back in, which shows that forward and backward
 * thresholds fit together. The remaining tests take inputs for which no move may come out.
 */
#include "framework/scroll/scroll_window.h"

#include "scroll_type_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace TOOLS {
namespace {

// Head 100, placeholders of 50: the band runs from 100 to 100 + 50 * N.
constexpr float kHead = 100.0f;
constexpr float kBlank = 50.0f;

// With the default 100 placeholders the band ends at 100 + 50 * 100 = 5100. A smaller
// placeholderCount shortens the band with it, so 10 placeholders end at 600.
ScrollListShape Shape(ScrollType type, std::int32_t loopCount, std::int32_t placeholderCount = 100) {
    return {.type = type,
            .lengths = {.head = kHead,
                        .headAndBlank = kHead + kBlank * static_cast<float>(placeholderCount),
                        .tail = 30.0f,
                        .blank = kBlank},
            .placeholderCount = placeholderCount,
            .loopTemplateCount = loopCount};
}

// One value change that scrolls in `direction` with the content `distance` past its start,
// in the sign and on the axis of the type.
RecycleStep Notify(const ScrollListShape& shape, ScrollWindow window, ScrollDirection direction,
                   float distance) {
    const bool positive = IsPositiveGroup(shape.type);
    const ScrollSwitches switches = ScrollLayoutFor(shape.type)->switches;
    const float qLast = 0.5f;
    // For direction none the position stays equal to the last one, which is how an unchanged
    // position reaches the code under test. Otherwise it moves by 0.1: forward gives 0.4 for
    // up_down and 0.6 for down_up.
    float q = qLast;
    if (direction != ScrollDirection::none) {
        // The positive group advances as the normalised position falls.
        q = (direction == ScrollDirection::forward) == positive ? 0.4f : 0.6f;
    }
    // The content moves towards positive coordinates only in the positive group, so a distance of
    // 250 is passed as -250 for the other two types.
    const float p = positive ? distance : -distance;
    // The idle axis keeps 0.5 in both positions and 0 in the content offset, so only the axis that
    // the type scrolls on can cause a move.
    if (switches.vertical) {
        return OnValueChangedStep(shape, switches, window, {0.5f, q}, {0.5f, qLast}, {0.0f, p});
    }
    return OnValueChangedStep(shape, switches, window, {q, 0.5f}, {qLast, 0.5f}, {p, 0.0f});
}

// One row of the table: a window of loopCount items starting at placeholder first, and the move
// expected from a single notification. An empty expected means that no item may move; otherwise it
// holds the placeholder index the item leaves and the one it goes to.
struct RecycleCase {
    const char* what;
    std::int32_t loopCount;
    std::int32_t first;
    ScrollDirection direction;
    float distance;
    std::optional<WindowMove> expected;
};

class ScrollWindowRecycle : public testing::TestWithParam<ScrollType> {};

TEST_P(ScrollWindowRecycle, MovesOneLoopItemOncePastTheMiddleOfTheWindow) {
    const auto forward = ScrollDirection::forward;
    const auto backward = ScrollDirection::backward;
    // The forward threshold is the middle of the window: for first 0 and count 6 it is 100 + 50 *
    // 3 = 250, and for count 5 it is 100 + 50 * 2.5 = 225. The backward threshold lies one
    // placeholder before the middle: for first 1 and count 6 that is 300 - 50 = 250. Both
    // comparisons are strict, so an item that has just moved forward at 251 does not move back at
    // 250. The last placeholder index is 99, so a window of 6 can start no later than 94.
    const std::vector<RecycleCase> cases = {
        {"forward threshold is strict", 6, 0, forward, 250.0f, std::nullopt},
        {"first forward move", 6, 0, forward, 251.0f, WindowMove{0, 6}},
        {"next forward threshold", 6, 1, forward, 300.0f, std::nullopt},
        {"next forward move", 6, 1, forward, 301.0f, WindowMove{1, 7}},
        {"backward threshold is strict", 6, 1, backward, 250.0f, std::nullopt},
        {"backward move", 6, 1, backward, 249.0f, WindowMove{6, 0}},
        {"odd count: a half placeholder", 5, 0, forward, 225.0f, std::nullopt},
        {"odd count forward", 5, 0, forward, 225.5f, WindowMove{0, 5}},
        {"odd count backward", 5, 1, backward, 224.5f, WindowMove{5, 0}},
        {"band starts at the head", 6, 2, backward, 100.0f, WindowMove{7, 1}},
        {"head region moves nothing", 6, 2, backward, 99.5f, std::nullopt},
        {"band ends after the placeholders", 6, 93, forward, 5100.0f, WindowMove{93, 99}},
        {"beyond the band moves nothing", 6, 93, forward, 5100.5f, std::nullopt},
        {"window at the end never moves forward", 6, 94, forward, 5100.0f, std::nullopt},
        {"window at the start never moves backward", 6, 0, backward, 100.0f, std::nullopt},
        {"unchanged position moves nothing", 6, 0, ScrollDirection::none, 1000.0f, std::nullopt},
    };
    for (const RecycleCase& c : cases) {
        const ScrollListShape shape = Shape(GetParam(), c.loopCount);
        const RecycleStep step =
            Notify(shape, {.first = c.first, .count = c.loopCount}, c.direction, c.distance);
        EXPECT_EQ(step.move, c.expected) << c.what;
        // The position is stored even when nothing moves; otherwise the next direction would be
        // worked out against an outdated position.
        EXPECT_TRUE(step.storesLastPos) << c.what;
    }
}

// Scrolling in small steps through the whole list and back, the window always ends a
// notification centred on the view: neither of its thresholds is passed, and no dead zone or
// lag is left either way.
TEST_P(ScrollWindowRecycle, FollowsTheViewBothWaysThroughTheWholeList) {
    const ScrollListShape shape = Shape(GetParam(), 6);
    ScrollWindow window{.first = 0, .count = 6};
    // A failed ASSERT leaves only this lambda, not the test, so the check of the final window
    // after each walk still runs.
    const auto walk = [&](ScrollDirection direction, float from, float to, float step) {
        // The sign of step has to match the direction, since the end condition depends on it.
        // Steps of 7 are far below the placeholder size of 50, so one move per notification is
        // enough to keep up.
        for (float d = from; direction == ScrollDirection::forward ? d <= to : d >= to; d += step) {
            const RecycleStep result = Notify(shape, window, direction, d);
            if (result.move) {
                const bool forward = direction == ScrollDirection::forward;
                // Going forward, the first item jumps to just behind the last one; going backward,
                // the last item jumps to just before the first. Either way the window shifts by
                // one placeholder.
                ASSERT_EQ(result.move->from, forward ? window.first : window.Last());
                ASSERT_EQ(result.move->to, forward ? window.Last() + 1 : window.first - 1);
                window.first += forward ? 1 : -1;
            }
            // The 3 is half of the six loop items, so this is the forward threshold of the window
            // after the move.
            const float centre = kHead + kBlank * (static_cast<float>(window.first) + 3.0f);
            // At 94 the window ends on placeholder 99 and cannot advance, so the view may run past
            // its middle. The start of the list is exempt from the lower bound below for the same
            // reason.
            if (window.first < 94) {
                ASSERT_LE(d, centre) << "left behind at " << d;
            }
            if (window.first > 0) {
                ASSERT_GE(d, centre - kBlank) << "ran ahead at " << d;
            }
        }
    };
    walk(ScrollDirection::forward, 0.0f, 5100.0f, 7.0f);
    EXPECT_EQ(window.first, 94);
    walk(ScrollDirection::backward, 5100.0f, 0.0f, -7.0f);
    EXPECT_EQ(window.first, 0);
}

INSTANTIATE_TEST_SUITE_P(AllTypes, ScrollWindowRecycle,
                         testing::Values(ScrollType::up_down, ScrollType::right_left, ScrollType::down_up,
                                         ScrollType::left_right),
                         ScrollTypeTestName);

TEST(ScrollWindowRecycle, ForwardIsFallingPositionForThePositiveGroupOnly) {
    EXPECT_EQ(ScrollDirectionOf(ScrollType::up_down, 0.4f, 0.5f), ScrollDirection::forward);
    EXPECT_EQ(ScrollDirectionOf(ScrollType::right_left, 0.6f, 0.5f), ScrollDirection::backward);
    EXPECT_EQ(ScrollDirectionOf(ScrollType::down_up, 0.6f, 0.5f), ScrollDirection::forward);
    EXPECT_EQ(ScrollDirectionOf(ScrollType::left_right, 0.4f, 0.5f), ScrollDirection::backward);
    EXPECT_EQ(ScrollDirectionOf(ScrollType::up_down, 0.5f, 0.5f), ScrollDirection::none);
}

// Six items fill all six placeholders, so there is no free one to move to. The distance of 300 is
// past the middle at 250 and inside the band that ends at 400, so position alone would have asked
// for a move. Unlike the other cases without a move, the last position is not stored here.
TEST(ScrollWindowRecycle, AListWhosePlaceholdersAllHoldLoopItemsIgnoresEveryChange) {
    const RecycleStep step =
        Notify(Shape(ScrollType::up_down, 6, 6), {.first = 0, .count = 6}, ScrollDirection::forward, 300.0f);
    EXPECT_EQ(step.move, std::nullopt);
    EXPECT_FALSE(step.storesLastPos);
}

TEST(ScrollWindowRecycle, WithoutScrollingOrLoopItemsOnlyThePositionIsStored) {
    const ScrollListShape shape = Shape(ScrollType::up_down, 6);
    // The same positions and offset with the switches of up_down would move item 0 to placeholder
    // 6, so the default switches alone prevent it.
    const RecycleStep still = OnValueChangedStep(shape, ScrollSwitches{}, {.first = 0, .count = 6},
                                                 {0.5f, 0.4f}, {0.5f, 0.5f}, {0.0f, 300.0f});
    EXPECT_EQ(still.move, std::nullopt);
    EXPECT_TRUE(still.storesLastPos);

    const RecycleStep empty =
        Notify(Shape(ScrollType::up_down, 0), {.first = 0, .count = 0}, ScrollDirection::forward, 300.0f);
    EXPECT_EQ(empty.move, std::nullopt);
    EXPECT_TRUE(empty.storesLastPos);
}

TEST(ScrollWindowRecycle, AWindowOutsideThePlaceholdersNeverMoves) {
    const ScrollListShape shape = Shape(ScrollType::up_down, 6, 10);
    // The first window would end at 14 of 10 placeholders and the second starts before the list.
    // The third guards the bounds check itself: first + count does not fit in 32 bits, and a sum
    // wrapped to -2 would look as if it were within the list.
    for (const ScrollWindow window :
         {ScrollWindow{.first = 8, .count = 6}, ScrollWindow{.first = -1, .count = 6},
          ScrollWindow{.first = INT32_MAX, .count = INT32_MAX}}) {
        EXPECT_FALSE(WindowFitsList(shape, window));
        EXPECT_EQ(RecycleMove(shape, window, ScrollDirection::forward, 1e9f), std::nullopt);
        EXPECT_EQ(RecycleMove(shape, window, ScrollDirection::backward, 100.0f), std::nullopt);
    }
}

} // namespace
} // namespace TOOLS
