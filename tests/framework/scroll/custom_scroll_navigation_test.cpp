/*
 * Runs jumps and animated scrolls on all four scroll types and checks both the content's position
 * and the window of loop items. Expected values are written as distances from the start of the
 * list and turned into positions by Sign(). A jump moves content and window in the same call,
 * while an animated scroll moves the window by one entry per notification and lets it catch up
 * when the tween ends.
 */
#include "custom_scroll_fixture.h"

#include "scroll_type_names.h"

#include <gmock/gmock.h>

#include <functional>

namespace TOOLS::scroll_test {
namespace {

// Heads of 100, a hundred placeholders of 18 and a tail of 100: the content is 2,000 long and the
// head a twentieth of it. Six loop items.
ListSetup JumpList(ScrollType type) {
    ListSetup setup = List(type, {40.0f, 60.0f}, 100, 6, {100.0f});
    setup.blank = 18.0f;
    return setup;
}

// Slots count the heads first, so entry e is slot kHeads + e and the tail is slot 102.
constexpr std::int32_t kHeads = 2;

class CustomScrollNavigation : public CustomScrollTest, public ::testing::WithParamInterface<ScrollType> {
protected:
    // Turns a distance into an anchored position: 500 is expected as 500 for up_down and as -500
    // for down_up.
    float Sign() const {
        return GetParam() == ScrollType::up_down || GetParam() == ScrollType::right_left ? 1.0f : -1.0f;
    }
};

TEST_P(CustomScrollNavigation, JumpsPlaceTheContentAtOnceWithClampedPercentagesAndSideOffsets) {
    Build(JumpList(GetParam()));
    const struct {
        const char* call;
        std::function<void()> run;
        // Unsigned distance from the start. Entry 10 spans 280 to 298, so side offsets 0, 0.5 and
        // 1 mean 280, 289 and 298, while -3 and 7 are clamped to the two ends.
        float distance;
    } cases[] = {
        {"JumpToPercentage(0.25)", [&] { list->JumpToPercentage(0.25f); }, 500},
        {"JumpToPercentage(-1)", [&] { list->JumpToPercentage(-1); }, 0},
        {"JumpToPercentage(2)", [&] { list->JumpToPercentage(2); }, 2000},
        {"ScrollToPercentage(0.5, 0)", [&] { list->ScrollToPercentage(0.5f, 0); }, 1000},
        {"ScrollToPercentage(0.1, -1)", [&] { list->ScrollToPercentage(0.1f, -1); }, 200},
        // Entry 10's placeholder has its pivot, its middle, 100 + 10 * 18 + 9 from the start.
        {"JumpToIndex(entry 10, 0.5)", [&] { list->JumpToIndex(kHeads + 10, 0.5f); }, 289},
        {"JumpToIndex(entry 10, -3)", [&] { list->JumpToIndex(kHeads + 10, -3); }, 280},
        {"JumpToIndex(entry 10, 7)", [&] { list->JumpToIndex(kHeads + 10, 7); }, 298},
        {"JumpToIndex(head 1, 0)", [&] { list->JumpToIndex(1, 0); }, 40},
        {"JumpToIndex(the tail, 1)", [&] { list->JumpToIndex(kHeads + 100, 1); }, 2000},
    };
    // The cases share one list, so each also shows that the result does not depend on where the
    // previous jump ended.
    for (const auto& c : cases) {
        c.run();
        EXPECT_NEAR(P(), Sign() * c.distance, 1e-3f) << c.call;
    }
    // Valid slots run from 0 to 102, two heads, a hundred placeholders and a tail, so 103 and -1
    // lie just outside. The exact comparison shows that the content was not touched.
    SetP(Sign() * 123);
    list->JumpToIndex(kHeads + 101, 0.5f);
    list->JumpToIndex(-1, 0.5f);
    EXPECT_EQ(P(), Sign() * 123) << "no such slot";
}

TEST_P(CustomScrollNavigation, AJumpShiftsTheWindowByTheEntriesItCovers) {
    Build(JumpList(GetParam()));
    // Not scrolled yet: the view counts as past the head, at a twentieth of the list.
    list->JumpToPercentage(0.5f);
    EXPECT_NEAR(P(), Sign() * 1000, 1e-3f);
    EXPECT_EQ(Window(), Entries(45, 6)) << "floor((0.5 - 0.05) * 100) steps";

    // The view announced at half-way; its notification moves one more entry.
    list->OnValueChanged({0.5f, 0.5f});
    EXPECT_EQ(Window(), Entries(46, 6));
    // Counted from the announced 0.5 this is -50 steps, but a window starting at 46 has room for
    // only 46.
    list->JumpToPercentage(0.0f);
    EXPECT_EQ(P(), 0.0f);
    EXPECT_EQ(Window(), Entries(0, 6)) << "-50 steps; those past entry 0 do nothing";
}

TEST_P(CustomScrollNavigation, AnAnimatedScrollEndsAtTheTargetWithTheWindowFollowing) {
    Build(JumpList(GetParam()));
    list->ScrollToPercentage(0.1f, 0.3f);
    // The frame counts rest on sixty frames a second: 0.3 seconds are 18 frames, and nine of them
    // are half-way.
    Frames(9);
    EXPECT_GT(std::abs(P()), 100.0f);
    EXPECT_LT(std::abs(P()), 200.0f) << "under way";
    Frames(9);
    EXPECT_NEAR(P(), Sign() * 200, 1e-3f);
    EXPECT_EQ(Window(), Entries(3, 6)) << "passed the thresholds 154, 172 and 190";

    list->ScrollToIndex(kHeads + 10, 0.3f, 0.5f);
    Frames(18);
    EXPECT_NEAR(P(), Sign() * 289, 1e-3f);
    // Window 7 moves on past 280 and window 8 only past 298, so 289 settles on 8.
    EXPECT_EQ(Window(), Entries(8, 6)) << "one entry per notification caught up with 289";
    Frames(30);
    EXPECT_NEAR(P(), Sign() * 289, 1e-3f) << "the tween is over";
}

TEST_P(CustomScrollNavigation, AtTheEndOfALongScrollTheWindowCatchesUpWithTheContent) {
    Build(JumpList(GetParam()));
    list->ScrollToPercentage(0.5f, 0.2f);
    Frames(11);
    // Eleven frames at one entry each reach entry 11 at most, however far the content has gone.
    EXPECT_LE(Window().front(), 11) << "one entry per notification falls behind";
    Frames(1);
    // The threshold of window 47 is 100 + 18 * 50 = 1000 exactly; it has to be exceeded, so the
    // window stops there.
    EXPECT_NEAR(P(), Sign() * 1000, 1e-3f);
    // Window lo..lo+5 moves on past 100 + 18 * (3 + lo): at 1,000 every window up to 46..51 does.
    EXPECT_EQ(Window(), Entries(47, 6));
    list->ScrollToPercentage(0.0f, 0.2f);
    // The catch-up also works backward: twelve single steps could not bring the window from 47 to
    // 0.
    Frames(12);
    EXPECT_EQ(Window(), Entries(0, 6));
}

INSTANTIATE_TEST_SUITE_P(EveryType, CustomScrollNavigation,
                         ::testing::Values(ScrollType::down_up, ScrollType::up_down, ScrollType::left_right,
                                           ScrollType::right_left),
                         ScrollTypeTestName);

} // namespace
} // namespace TOOLS::scroll_test
