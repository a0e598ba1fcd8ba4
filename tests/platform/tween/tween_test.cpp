/*
 * Checks tweens from the call that starts them to the position they leave behind. DOLocalMoveX and
 * DOLocalMoveY register a tween, each frame of the world advances it and writes one axis of the
 * target's local position, and the returned handle can stop or finish it early. Durations are
 * whole numbers of 1/60 s frames, so the expected positions follow from counting frames.
 */
#include "support/world_fixture.h"

#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace platform::tween {
namespace {

class TweenTest : public testing_support::WorldTest {
protected:
    void TearDown() override {
        // Running tweens are static state. They are ended before the world is reset, so none is
        // left pointing at a target that goes away with it.
        Tweens::KillAll();
        WorldTest::TearDown();
    }
    engine::Transform& Target(engine::Vec3 position = {}) {
        engine::Transform& t = engine::GameObject::Create("target").transform();
        t.SetLocalPosition(position);
        return t;
    }
};

TEST(TweenEase, CurvesStartAtZeroEndAtOneAndClampOutsideTheirRange) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.25f), 0.25f);
    // Out-quad is 1 - (1 - t)², so half of the time gives 1 - 0.25 = 0.75 of the way.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    for (Ease ease : {Ease::Linear, Ease::OutQuad}) {
        EXPECT_FLOAT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(Evaluate(ease, 1.0f), 1.0f);
        EXPECT_FLOAT_EQ(Evaluate(ease, -2.0f), 0.0f);
        // Without clamping, out-quad at 3 would give 1 - 4 = -3 and throw the target back past its
        // start.
        EXPECT_FLOAT_EQ(Evaluate(ease, 3.0f), 1.0f);
    }
}

TEST_F(TweenTest, MovesOneAxisWithTheDefaultEasingAndEndsExactlyAtTheEndValue) {
    engine::Transform& t = Target({5.0f, 10.0f, 2.0f});
    int completions = 0;
    // No easing is set here, so the positions below also pin down the default one, out-quad.
    Tween tween = DOLocalMoveY(t, 70.0f, 0.5f).OnComplete([&] { ++completions; });
    EXPECT_TRUE(tween.IsActive());
    Frames(15); // a quarter of a second: half the time, three quarters of the way out-quad
    EXPECT_NEAR(t.localPosition().y, 10.0f + 60.0f * 0.75f, 1e-3f);
    EXPECT_EQ(t.localPosition().x, 5.0f);
    EXPECT_EQ(t.localPosition().z, 2.0f);
    Frames(14);
    // 29 of the 30 frames have run, so the end must not have been reached yet.
    EXPECT_LT(t.localPosition().y, 70.0f);
    EXPECT_EQ(completions, 0);
    Frames(1);
    // Compared exactly: the last frame has to land on 70 itself and not on a rounded value close
    // to it.
    EXPECT_EQ(t.localPosition().y, 70.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    Frames(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, SeveralTweensRunAtOnceOnTheirOwnAxesAndTargets) {
    engine::Transform& a = Target();
    engine::Transform& b = Target({0.0f, 100.0f, 0.0f});
    DOLocalMoveX(a, 30.0f, 0.1f).SetEase(Ease::Linear);
    DOLocalMoveY(a, -30.0f, 0.2f).SetEase(Ease::Linear);
    DOLocalMoveY(b, 0.0f, 0.1f).SetEase(Ease::Linear);
    EXPECT_EQ(Tweens::ActiveCount(), 3u);
    Frames(3);
    // After 3 frames the tweens of 0.1 s are half done and the one of 0.2 s is a quarter done: 30
    // / 2 = 15, -30 / 4 = -7.5, and 100 down to 50. The two tweens on the first target must not
    // overwrite each other's axis.
    EXPECT_NEAR(a.localPosition().x, 15.0f, 1e-3f);
    EXPECT_NEAR(a.localPosition().y, -7.5f, 1e-3f);
    EXPECT_NEAR(b.localPosition().y, 50.0f, 1e-3f);
    Frames(3);
    EXPECT_EQ(a.localPosition().x, 30.0f);
    EXPECT_EQ(b.localPosition().y, 0.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
    Frames(6);
    EXPECT_EQ(a.localPosition().y, -30.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    engine::Transform& t = Target();
    int completions = 0;
    Tween killed = DOLocalMoveX(t, 60.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Tween completed = DOLocalMoveY(t, 60.0f, 1.0f).OnComplete([&] { ++completions; });
    Frames(30);
    // Kill leaves x halfway at 30 and does not call back. Complete puts y on 60 and calls back at
    // once, before another frame runs, so the count is 1.
    killed.Kill();
    completed.Complete();
    EXPECT_NEAR(t.localPosition().x, 30.0f, 1e-3f);
    EXPECT_EQ(t.localPosition().y, 60.0f);
    EXPECT_EQ(completions, 1);
    // Runs past the original end at 60 frames, to show that neither tween moves its target or
    // calls back again.
    Frames(40);
    EXPECT_NEAR(t.localPosition().x, 30.0f, 1e-3f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(killed.IsActive());
    EXPECT_FALSE(completed.IsActive());
}

TEST_F(TweenTest, ZeroNegativeAndNanDurationsArriveInTheNextFrame) {
    // NaN fails every ordered comparison, so a test such as "not above zero" catches it while
    // "zero or below" does not.
    for (float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        engine::Transform& t = Target();
        DOLocalMoveX(t, 12.0f, duration);
        // Even without a duration the target stays put until a frame runs, so the caller can still
        // attach a callback first.
        EXPECT_EQ(t.localPosition().x, 0.0f);
        Frames(1);
        EXPECT_EQ(t.localPosition().x, 12.0f) << duration;
    }
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsWithoutItsCallback) {
    engine::Transform& t = Target();
    bool completed = false;
    Tween tween = DOLocalMoveX(t, 10.0f, 0.1f).OnComplete([&] { completed = true; });
    engine::Destroy(t.gameObject());
    EXPECT_FALSE(tween.IsActive());
    // Ten frames are more than the six that the tween would have needed, so a callback that was
    // still pending would have fired.
    Frames(10);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, ACompletionCallbackMayStartTheNextTween) {
    engine::Transform& t = Target();
    std::vector<float> arrivals;
    // Starts a tween while the finished one is still being handled, so the set of running tweens
    // has to tolerate growing at that point.
    DOLocalMoveX(t, 10.0f, 0.05f).OnComplete([&] {
        arrivals.push_back(t.localPosition().x);
        DOLocalMoveX(t, 0.0f, 0.05f).OnComplete([&] { arrivals.push_back(t.localPosition().x); });
    });
    // Each leg takes 3 frames, so ten are enough for both even if the second starts a frame late.
    Frames(10);
    EXPECT_EQ(arrivals, (std::vector<float>{10.0f, 0.0f}));
}

TEST_F(TweenTest, MovesARectTransformThroughItsLocalPosition) {
    engine::GameObject& parent = engine::GameObject::Create("parent", engine::GameObject::Kind::Rect);
    engine::GameObject& child = engine::GameObject::Create("child", engine::GameObject::Kind::Rect);
    child.transform().SetParent(&parent.transform(), false);
    auto& rect = *child.rectTransform();
    // Local and anchored position of a rect differ by a fixed offset. It is noted first, so the
    // end can show that both moved by the same 40.
    const float offset = rect.localPosition().y - rect.anchoredPosition().y;
    DOLocalMoveY(rect, rect.localPosition().y + 40.0f, 0.1f);
    Frames(6);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 40.0f);
    EXPECT_FLOAT_EQ(rect.localPosition().y - rect.anchoredPosition().y, offset);
}

} // namespace
} // namespace platform::tween
