/*
 * Checks the calculations behind a jump without building a scene. JumpSteps turns the viewed
 * position and a target fraction into a number of entries, JumpRefreshMoves turns that number into
 * single moves of loop items, and JumpContentPosition gives the place of the content.
 * ClampFraction and SlotFraction are checked as the sources of target fractions. Besides ordinary
 * values the cases cover infinities, NaN, lists without length and windows at either end.
 */
#include "framework/scroll/scroll_window_jump.h"

#include "scroll_type_names.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace TOOLS {
namespace {

// 100 placeholders of 45 after a head of 250 and before a tail of 250: L = 5000, H / L = 0.05.
ScrollListShape Shape(ScrollType type) {
    // headAndBlank already includes the head, 250 + 100 * 45 = 4750, so the whole length is
    // headAndBlank plus tail.
    return {.type = type,
            .lengths = {.head = 250.0f, .headAndBlank = 4750.0f, .tail = 250.0f, .blank = 45.0f},
            .placeholderCount = 100,
            .loopTemplateCount = 6};
}

// Replays moves on the window's start: an item sent to a higher entry left the front, so {0, 6}
// makes the window start one later, and {6, 0} one earlier.
ScrollWindow WindowAfter(ScrollWindow window, const std::vector<WindowMove>& moves) {
    for (const WindowMove& move : moves) {
        window.first += move.to > move.from ? 1 : -1;
    }
    return window;
}

// Fixture of the TEST_P cases, which run once per scroll type. The plain TEST cases further down
// share only its name and run once.
class ScrollWindowJump : public testing::TestWithParam<ScrollType> {};

TEST_P(ScrollWindowJump, HalfWayFromTheStartShiftsTheWindowByFortyFiveEntries) {
    const ScrollListShape shape = Shape(GetParam());
    const ScrollLayout layout = *ScrollLayoutFor(GetParam());

    // The start position lies inside the head, so counting begins at the head's end: floor((0.5 -
    // 0.05) * 100) = 45.
    const std::int32_t steps = JumpSteps(shape, layout.switches, layout.startPosition, 0.5f);
    EXPECT_EQ(steps, 45);
    const std::vector<WindowMove> moves = JumpRefreshMoves(shape, {.first = 0, .count = 6}, steps);
    ASSERT_EQ(moves.size(), 45u);
    // A forward move takes the window's first entry to just behind its last, so the target is
    // always six higher: 0 to 6 at first, 44 to 50 at the end.
    EXPECT_EQ(moves.front(), (WindowMove{0, 6}));
    EXPECT_EQ(moves.back(), (WindowMove{44, 50}));
    EXPECT_EQ(WindowAfter({.first = 0, .count = 6}, moves).first, 45);

    const float target = IsPositiveGroup(GetParam()) ? 2500.0f : -2500.0f;
    // The 7 on the other axis has to come back unchanged; only the scroll axis gets 0.5 * 5000
    // with the sign of the group.
    const engine::Vec2 expected =
        layout.switches.vertical ? engine::Vec2{7.0f, target} : engine::Vec2{target, 7.0f};
    EXPECT_EQ(JumpContentPosition(shape, layout.switches, {7.0f, 7.0f}, 0.5f), expected);
}

TEST_P(ScrollWindowJump, BackToTheStartFromHalfWayStopsAtTheFirstEntry) {
    const ScrollListShape shape = Shape(GetParam());
    const ScrollSwitches switches = ScrollLayoutFor(GetParam())->switches;
    // A view last notified half-way down the list reads 0.5 on either axis, whatever the group.
    const std::int32_t steps = JumpSteps(shape, switches, {0.5f, 0.5f}, 0.0f);
    EXPECT_EQ(steps, -50);
    const std::vector<WindowMove> moves = JumpRefreshMoves(shape, {.first = 45, .count = 6}, steps);
    // Fifty steps back are asked for, but a window starting at 45 reaches entry 0 after 45.
    ASSERT_EQ(moves.size(), 45u);
    // A backward move takes the last entry, 50, to just before the first, 44.
    EXPECT_EQ(moves.front(), (WindowMove{50, 44}));
    EXPECT_EQ(moves.back(), (WindowMove{6, 0}));
}

INSTANTIATE_TEST_SUITE_P(AllTypes, ScrollWindowJump,
                         testing::Values(ScrollType::up_down, ScrollType::right_left, ScrollType::down_up,
                                         ScrollType::left_right),
                         ScrollTypeTestName);

TEST(ScrollWindowJump, StepsCountFromTheViewButAtLeastFromTheEndOfTheHead) {
    const ScrollListShape shape = Shape(ScrollType::up_down);
    // An up_down list starts at y = 1, so the viewed fraction is 1 - y; the 0.5 in x plays no
    // part.
    const ScrollSwitches vertical{.horizontal = false, .vertical = true};
    // Viewed fraction 0.02 lies inside the head; 0.25 lies past it.
    EXPECT_EQ(JumpSteps(shape, vertical, {0.5f, 0.98f}, 0.5f), 45);
    // (0.5 - 0.25) * 100 = 25. The target 0.245 after it gives -0.5, which plain truncation would
    // turn into 0 instead of -1.
    EXPECT_EQ(JumpSteps(shape, vertical, {0.5f, 0.75f}, 0.5f), 25);
    // Rounded down, towards minus infinity.
    EXPECT_EQ(JumpSteps(shape, vertical, {0.5f, 0.75f}, 0.245f), -1);
}

TEST(ScrollWindowJump, StepsStayWithinTheListForPositionsOutOfRange) {
    const ScrollListShape shape = Shape(ScrollType::up_down);
    const ScrollSwitches vertical{.horizontal = false, .vertical = true};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // An elastic overshoot far past the end, and positions that are not numbers at all.
    EXPECT_EQ(JumpSteps(shape, vertical, {0.5f, -30.0f}, 0.0f), -100);
    // Steps are limited to the number of placeholders in either direction. A y of -30 would mean
    // (0 - 31) * 100 = -3100 steps, and infinities have no finite count at all.
    EXPECT_EQ(JumpSteps(shape, vertical, {0.5f, -inf}, 1.0f), -100);
    EXPECT_EQ(JumpSteps(shape, vertical, {0.5f, 1.0f}, inf), 100);
    // A viewed position that is NaN counts like one inside the head, hence 45 again; a NaN target
    // gives no steps.
    EXPECT_EQ(JumpSteps(shape, vertical, {0.5f, nan}, 0.5f), 45);
    EXPECT_EQ(JumpSteps(shape, vertical, {0.5f, 1.0f}, nan), 0);

    ScrollListShape empty = shape;
    // Without lengths there is no head to start from, and 0.5 of the hundred placeholders remain:
    // 50.
    empty.lengths = {};
    EXPECT_EQ(JumpSteps(empty, vertical, {0.5f, 1.0f}, 0.5f), 50);
}

TEST(ScrollWindowJump, RefreshSkipsStepsPastTheEnds) {
    const ScrollListShape shape = Shape(ScrollType::up_down);
    EXPECT_TRUE(JumpRefreshMoves(shape, {.first = 0, .count = 6}, 0).empty());
    // The last window is 94..99, so a start of 94 leaves no move forward, a start of 0 leaves 94,
    // and a start of 92 leaves two.
    EXPECT_TRUE(JumpRefreshMoves(shape, {.first = 94, .count = 6}, 3).empty());
    // INT_MIN has no positive counterpart in an int, so the step count must not be obtained by
    // negating it.
    EXPECT_TRUE(JumpRefreshMoves(shape, {.first = 0, .count = 6}, INT_MIN).empty());
    EXPECT_EQ(JumpRefreshMoves(shape, {.first = 0, .count = 6}, INT_MAX).size(), 94u);
    EXPECT_EQ(JumpRefreshMoves(shape, {.first = 92, .count = 6}, 5),
              (std::vector<WindowMove>{{92, 98}, {93, 99}}));
    // With no loop items there is nothing to move, whatever the step count.
    EXPECT_TRUE(JumpRefreshMoves(shape, {.first = 0, .count = 0}, 5).empty());
}

TEST(ScrollWindowJump, FractionsAndSideOffsetsAreClampedToTheList) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN compares false with both bounds, so a plain clamp would let it through; here it has to
    // become 0.
    const std::vector<std::pair<float, float>> cases = {{-1.0f, 0.0f}, {2.0f, 1.0f}, {0.3f, 0.3f},
                                                        {0.0f, 0.0f},  {1.0f, 1.0f}, {-inf, 0.0f},
                                                        {inf, 1.0f},   {nan, 0.0f}};
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(ClampFraction(value), expected) << value;
    }
}

TEST(ScrollWindowJump, ASlotFractionBringsTheSlotToTheLeadingEdge) {
    const ScrollListShape shape = Shape(ScrollType::up_down);
    const ScrollSwitches vertical{.horizontal = false, .vertical = true};
    // Entry 10 of an up_down list: its pivot 250 + 450 below the content's top edge.
    const engine::Vec2 slot{0.0f, -700.0f};
    const engine::Rect rect{.x = -50.0f, .y = -45.0f, .width = 100.0f, .height = 45.0f};
    // The side offset s shifts the target by (s - 0.5) * 45 from the slot's position: 677.5 for 0
    // and 722.5 for 1, with -3 and 7 clamped to those.
    EXPECT_FLOAT_EQ(*SlotFraction(shape, vertical, slot, rect, 0.5f), 700.0f / 5000.0f);
    EXPECT_FLOAT_EQ(*SlotFraction(shape, vertical, slot, rect, 0.0f), 677.5f / 5000.0f);
    EXPECT_FLOAT_EQ(*SlotFraction(shape, vertical, slot, rect, -3.0f), 677.5f / 5000.0f);
    EXPECT_FLOAT_EQ(*SlotFraction(shape, vertical, slot, rect, 7.0f), 722.5f / 5000.0f);

    // Horizontal scrolling reads the slot's x and width.
    const ScrollSwitches horizontal{.horizontal = true, .vertical = false};
    // 1000 + 0.5 * 100 = 1050; the slot's y of 3 is ignored.
    EXPECT_FLOAT_EQ(*SlotFraction(shape, horizontal, {1000.0f, 3.0f}, rect, 1.0f), 1050.0f / 5000.0f);

    ScrollListShape empty = shape;
    empty.lengths = {};
    // A list without length has no fractions, so the result is empty instead of a division by
    // zero.
    EXPECT_EQ(SlotFraction(empty, vertical, slot, rect, 0.5f), std::nullopt);
}

TEST(ScrollWindowJump, AListThatScrollsOnNeitherAxisIsNotMoved) {
    // Default switches have both axes off, so there is no coordinate to change and no position is
    // returned.
    EXPECT_EQ(JumpContentPosition(Shape(ScrollType::up_down), ScrollSwitches{}, {1.0f, 2.0f}, 0.5f),
              std::nullopt);
}

} // namespace
} // namespace TOOLS
