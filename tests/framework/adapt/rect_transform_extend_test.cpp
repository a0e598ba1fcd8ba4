/*
 * Applies presets to a real parent and child and checks both the fields written and the rectangle
 * that results. The steps share one child, so later expectations build on the anchors and pivot
 * set earlier.
 */
#include "support/world_fixture.h"

#include "framework/adapt/rect_transform_extend.h"

#include <gtest/gtest.h>

namespace TOOLS {
namespace {

using RectTransformExtendTest = testing_support::WorldTest;
using Anchors = RectTransformExtend::AnchorsType;
using Pivot = RectTransformExtend::PivotType;

// The presets' values are tested with their tables; here, that they reach a real rectangle and
// touch nothing else.
TEST_F(RectTransformExtendTest, PresetsWriteOnlyTheAnchorsOrThePivot) {
    engine::GameObject& parent = engine::GameObject::Create("parent", engine::GameObject::Kind::Rect);
    parent.rectTransform()->sizeDelta = {400, 200};
    engine::GameObject& child = engine::GameObject::Create("child", engine::GameObject::Kind::Rect);
    child.transform().SetParent(&parent.transform(), false);
    engine::RectTransform& rt = *child.rectTransform();
    rt.sizeDelta = {30, 40};
    rt.SetAnchoredPosition({5, 6});

    RectTransformExtend::SetAnchors(rt, Anchors::left_stretch);
    EXPECT_EQ(rt.anchorMin, (engine::Vec2{0, 0}));
    EXPECT_EQ(rt.anchorMax, (engine::Vec2{0, 1}));
    RectTransformExtend::SetPivot(rt, Pivot::left_bottom);
    EXPECT_EQ(rt.pivot, (engine::Vec2{0, 0}));
    // Size and position are kept as stored, not adjusted to hold the visible rectangle still.
    // Keeping the child 40 high under left_stretch would have needed a height delta of -160.
    EXPECT_EQ(rt.sizeDelta, (engine::Vec2{30, 40}));
    EXPECT_EQ(rt.anchoredPosition(), (engine::Vec2{5, 6}));

    RectTransformExtend::SetAnchors(rt, Anchors::stretch_stretch);
    // With anchors on the parent's edges the delta adds to the parent's size: 400 + 30 wide and
    // 200 + 40 high.
    EXPECT_EQ(rt.rect().width, 430.0f) << "stretched with the parent";
    EXPECT_EQ(rt.rect().height, 240.0f);

    // Numbers outside the presets must leave the last valid anchors and pivot in place.
    RectTransformExtend::SetAnchors(rt, static_cast<Anchors>(16));
    RectTransformExtend::SetAnchors(rt, static_cast<Anchors>(-1));
    RectTransformExtend::SetPivot(rt, static_cast<Pivot>(9));
    EXPECT_EQ(rt.anchorMin, (engine::Vec2{0, 0}));
    EXPECT_EQ(rt.anchorMax, (engine::Vec2{1, 1}));
    EXPECT_EQ(rt.pivot, (engine::Vec2{0, 0}));

    RectTransformExtend::SetAnchoredPosition(rt, -12.5f, 80);
    EXPECT_EQ(rt.anchoredPosition(), (engine::Vec2{-12.5f, 80}));
}

} // namespace
} // namespace TOOLS
