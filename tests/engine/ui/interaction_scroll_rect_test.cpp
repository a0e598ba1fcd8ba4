#include "interaction_fixture.h"

#include "engine/ui/scroll_rect.h"
#include "engine/ui/scroll_rect_motion.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// A 200 x 200 view in the middle of the screen over a list 1000 high whose top starts at the
// view's top; it scrolls vertically only.
class ScrollRectTest : public testing_support::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject& view = Element("View", {360, 640}, {200, 200});
        GameObject& list = Element("Content", {0, 0}, {0, 0}, &view, false);
        RectTransform& rect = *list.rectTransform();
        rect.anchorMin = {0, 1};
        rect.anchorMax = {1, 1};
        rect.pivot = {0.5f, 1};
        // The anchors span the view's width, so a width delta of 0 gives the list the same 200 as
        // the view and leaves nothing to scroll across.
        rect.sizeDelta = {0, 1000};
        rect.anchoredPosition3D = {};
        content = &rect;
        scroll = &view.AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->onValueChanged.AddListener([this](Vec2 p) { notified.push_back(p); });
    }
    float Y() const { return content->anchoredPosition().y; }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Vec2> notified;
};

TEST_F(ScrollRectTest, NormalisedPositionReadsAndMovesTheContent) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "the top of the list is in view";
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f) << "nothing hidden across";
    const struct {
        float normalized;
        float y;
    } cases[] = {{0.0f, 800.0f}, {0.5f, 400.0f}, {0.25f, 600.0f}, {1.0f, 0.0f}};
    for (const auto& c : cases) {
        scroll->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(Y(), c.y, 1e-3f) << c.normalized;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.normalized, 1e-5f);
    }
    scroll->SetNormalizedPosition({0.3f, 0.75f});
    EXPECT_NEAR(Y(), 200.0f, 1e-3f);

    notified.clear();
    Frames(1);
    ASSERT_EQ(notified.size(), 1u) << "the move is announced after the frame";
    EXPECT_NEAR(notified[0].y, 0.75f, 1e-5f);
    Frames(1);
    EXPECT_EQ(notified.size(), 1u) << "and only once";
}

TEST_F(ScrollRectTest, ContentPulledPastAnEndSpringsBackWithoutOvershooting) {
    // Below 0 the list's top hangs 100 under the view's top; y may only climb back towards 0 and
    // never pass it.
    content->SetAnchoredPosition({0, -100});
    float last = Y();
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        EXPECT_GE(Y(), last) << "frame " << frame;
        EXPECT_LE(Y(), 0.0f) << "frame " << frame;
        last = Y();
    }
    EXPECT_NEAR(Y(), 0.0f, 0.5f) << "back within half a second";
    EXPECT_NEAR(notified.back().y, 1.0f, 0.01f);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    content->SetAnchoredPosition({0, 900});
    Frames(1);
    EXPECT_FLOAT_EQ(Y(), 800.0f) << "clamped content stops at the end at once";
}

TEST_F(ScrollRectTest, DraggingMovesTheContentAndGivesWayPastTheEnds) {
    Press({360, 640});
    MoveTo({360, 625}); // past the drag threshold: the drag starts here
    // Counted from where the drag began: 675 - 625 = 50, not the 35 from the press.
    MoveTo({360, 675});
    EXPECT_FLOAT_EQ(Y(), 50.0f) << "the content follows the finger up";
    MoveTo({360, 525});
    // 100 past the top: the content gives way by the rubber band only.
    EXPECT_NEAR(Y(), -ScrollMotion::RubberDelta(100, 200), 1e-3f);
    EXPECT_NEAR(Y(), -43.137f, 1e-3f);
    Release({360, 525});
    Frames(40);
    EXPECT_NEAR(Y(), 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, ReleasedContentGlidesOnAndSlowsDown) {
    // Halfway, y is 400, so a 90 pixel drag and the glide after it start far from both ends and no
    // spring mixes in.
    scroll->SetVerticalNormalizedPosition(0.5f);
    Press({360, 640});
    for (int step = 1; step <= 6; ++step) {
        MoveTo({360, 640.0f + 15.0f * static_cast<float>(step)});
    }
    const float released = Y();
    Release({360, 730});
    ASSERT_GT(scroll->velocity().y, 0.0f);
    Frames(1);
    const float firstGlide = Y() - released;
    const float before = Y();
    Frames(1);
    EXPECT_GT(firstGlide, 0.0f);
    EXPECT_GT(Y() - before, 0.0f);
    EXPECT_LT(Y() - before, firstGlide) << "slowing down";

    scroll->StopMovement();
    const float stopped = Y();
    Frames(3);
    EXPECT_FLOAT_EQ(Y(), stopped);
}

TEST_F(ScrollRectTest, TheWheelOverTheViewScrollsByNotchesAndStopsAtTheEnds) {
    const auto wheel = [this](Vec2 at, Vec2 notches) {
        Input::QueueWheel({.position = at, .delta = notches});
        Frames(1);
    };
    scroll->scrollSensitivity = 50.0f;
    wheel({360, 640}, {0, -2});
    EXPECT_FLOAT_EQ(Y(), 100.0f) << "two notches towards the player show what lies below";
    wheel({360, 640}, {0, 1});
    EXPECT_FLOAT_EQ(Y(), 50.0f);
    wheel({360, 640}, {0, 5});
    EXPECT_FLOAT_EQ(Y(), 0.0f) << "stops at the top, with no rubber band";
    wheel({360, 640}, {0, -100});
    EXPECT_FLOAT_EQ(Y(), 800.0f) << "and at the bottom";
    wheel({100, 100}, {0, 3});
    EXPECT_FLOAT_EQ(Y(), 800.0f) << "a turn outside the view is not for it";
    ASSERT_FALSE(notified.empty());
    EXPECT_NEAR(notified.back().y, 0.0f, 1e-5f) << "wheel moves are announced like drags";

    // Across only: a turn towards the player moves on to the right.
    scroll->vertical = false;
    scroll->horizontal = true;
    content->anchorMin = {0, 0};
    content->anchorMax = {0, 1};
    content->pivot = {0, 0.5f};
    content->sizeDelta = {1000, 0};
    content->anchoredPosition3D = {};
    wheel({360, 640}, {0, -1});
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -50.0f);
    wheel({360, 640}, {-3, 0});
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f) << "a sideways turn to the left goes back";
}

TEST(ScrollMotionTest, RubberBandAndDeceleration) {
    EXPECT_FLOAT_EQ(ScrollMotion::RubberDelta(0, 200), 0.0f);
    EXPECT_NEAR(ScrollMotion::RubberDelta(-100, 200), -43.137f, 1e-3f);
    EXPECT_LT(ScrollMotion::RubberDelta(1e6f, 200), 200.0f) << "never more than the view";
    EXPECT_EQ(ScrollMotion::RubberDelta(50, 0), 0.0f);
    EXPECT_NEAR(ScrollMotion::Decelerate(1000, 0.135f, 1.0f), 135.0f, 1e-2f);
    // A rate of 1 takes nothing away over time, so the 0 comes from the cut-off for small speeds.
    EXPECT_EQ(ScrollMotion::Decelerate(0.9f, 1.0f, 0.1f), 0.0f) << "a crawl stops";
}

} // namespace
} // namespace engine
