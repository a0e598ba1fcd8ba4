/*
 * Moves the content directly and checks which placeholders hold the loop items after the scroll
 * rectangle has announced the change. The parameterised test walks through the thresholds in both
 * directions for each scroll type. The two others look at one recycled item closely and push a
 * window against the end of its list.
 */
#include "custom_scroll_fixture.h"

#include "scroll_type_names.h"

#include <gmock/gmock.h>

namespace TOOLS::scroll_test {
namespace {

class CustomScrollRecycle : public CustomScrollTest, public ::testing::WithParamInterface<ScrollType> {};

// Heads of 100, placeholders of 50, six loop items over a hundred entries. Each step moves the
// content and lets the scroll rectangle announce it in the frame.
TEST_P(CustomScrollRecycle, TheWindowFollowsTheContentThroughTheScrollRectangle) {
    Build(List(GetParam(), {40.0f, 60.0f}, 100, 6, {}));
    const float sign =
        GetParam() == ScrollType::up_down || GetParam() == ScrollType::right_left ? 1.0f : -1.0f;
    // The steps share one list and depend on their order, since each starts from the window and
    // position left by the one before. The forward threshold of a window starting at lo is 100 +
    // 50 * (3 + lo), so 250 and then 300. Direction is relative to the previous step: 120 after 50
    // is forward, 110 after 120 is backward.
    const struct {
        float distance;
        std::int32_t first;
        const char* why;
    } steps[] = {
        {250, 0, "the forward threshold is strict"},
        {251, 1, "entry 0 went to 6"},
        {300, 1, "the next threshold is 300"},
        {301, 2, "entry 1 went to 7"},
        {50, 2, "the head region moves nothing"},
        {120, 2, "forward, below the threshold"},
        {110, 1, "backward in the band: the window catches up one entry"},
        {105, 0, "and one more"},
        {104, 0, "at entry 0 it never moves backward"},
    };
    for (const auto& step : steps) {
        SetP(sign * step.distance);
        Frames(1);
        EXPECT_EQ(Window(), Entries(step.first, 6)) << step.distance << ": " << step.why;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryType, CustomScrollRecycle,
                         ::testing::Values(ScrollType::down_up, ScrollType::up_down, ScrollType::left_right,
                                           ScrollType::right_left),
                         ScrollTypeTestName);

TEST_F(CustomScrollTest, ARecycledItemSitsAtItsPlaceholdersOriginAndShowsItsNewEntry) {
    Build(List(ScrollType::up_down, {40.0f, 60.0f}, 100, 6, {}));
    // Drops the refreshes logged while the list was built, so that only those of the move remain.
    RecordingScrollItem::Log().clear();
    SetP(251);
    Frames(1);
    // Entry 6 comes after two heads. The six loop items covered entries 0 to 5 until now, so its
    // single child must be the one that moved.
    engine::RectTransform& placeholder = *list->GetItem(2 + 6);
    ASSERT_EQ(placeholder.childCount(), 1u);
    const engine::Transform& moved = placeholder.GetChild(0);
    EXPECT_EQ(moved.gameObject().Name(), "loop_0");
    EXPECT_EQ(moved.localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_THAT(RecordingScrollItem::Log(), ::testing::ElementsAre("loop_0:6"));
}

TEST_F(CustomScrollTest, AWindowAtTheEndOfTheListNeverMovesForward) {
    Build(List(ScrollType::left_right, {100.0f}, 10, 4, {}));
    // A left_right list scrolls towards negative positions. Steps of 10 are shorter than an entry
    // of 50, so one move per frame keeps up, and -700 lies beyond the content's length of 600. The
    // last possible window is 6..9.
    for (float p = -110; p >= -700; p -= 10) {
        SetP(p);
        Frames(1);
    }
    EXPECT_EQ(Window(), Entries(6, 4));
}

} // namespace
} // namespace TOOLS::scroll_test
