#include "framework/scroll/scroll_window_layout.h"

#include <gtest/gtest.h>

#include <climits>

namespace TOOLS {
namespace {

struct LayoutCase {
    ScrollType type;
    bool vertical;
    ScrollChildAlignment alignment;
};

// The content is pinned to the list's start edge along the scroll axis and stretches across
// it, its pivot sits on that edge, and the list starts at the scroll position of that edge.
TEST(ScrollWindowLayout, EachTypeStartsAtItsFirstEdge) {
    const LayoutCase cases[] = {
        {ScrollType::down_up, true, ScrollChildAlignment::lower_center},
        {ScrollType::up_down, true, ScrollChildAlignment::upper_center},
        {ScrollType::left_right, false, ScrollChildAlignment::middle_left},
        {ScrollType::right_left, false, ScrollChildAlignment::middle_right},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const std::optional<ScrollLayout> layout = ScrollLayoutFor(c.type);
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->switches.vertical, c.vertical);
        EXPECT_EQ(layout->switches.horizontal, !c.vertical);
        EXPECT_EQ(layout->verticalLayoutGroup, c.vertical);
        EXPECT_EQ(layout->childAlignment, c.alignment);

        const engine::Vec2 pivot = *PivotPresetFor(layout->pivot);
        EXPECT_EQ(layout->startPosition, pivot);
        const AnchorPreset anchors = *AnchorPresetFor(layout->contentAnchors);
        const float edge = c.vertical ? pivot.y : pivot.x;
        EXPECT_EQ(c.vertical ? anchors.min.y : anchors.min.x, edge);
        EXPECT_EQ(c.vertical ? anchors.max.y : anchors.max.x, edge);
        EXPECT_EQ(c.vertical ? anchors.min.x : anchors.min.y, 0.0f);
        EXPECT_EQ(c.vertical ? anchors.max.x : anchors.max.y, 1.0f);
        EXPECT_EQ(c.vertical ? pivot.x : pivot.y, 0.5f);

        // The layout group stacks from the top or the left.
        const bool startsAtBottomOrRight = c.vertical ? pivot.y == 0.0f : pivot.x == 1.0f;
        EXPECT_EQ(layout->reverseSiblings, startsAtBottomOrRight);
    }
}

TEST(ScrollWindowLayout, OtherTypesHaveNoLayout) {
    for (const int value : {4, -1, INT_MAX}) {
        EXPECT_EQ(ScrollLayoutFor(static_cast<ScrollType>(value)), std::nullopt) << value;
    }
}

} // namespace
} // namespace TOOLS
