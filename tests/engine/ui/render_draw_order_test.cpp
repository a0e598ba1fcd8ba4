#include "engine/scene2d/camera.h"
#include "engine/scene2d/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "render_fixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace engine::test {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

std::vector<std::string> Names(const std::vector<Graphic*>& graphics) {
    std::vector<std::string> names;
    for (const Graphic* graphic : graphics) {
        names.push_back(graphic->gameObject().Name());
    }
    return names;
}

using DrawOrder = RenderTest;

TEST_F(DrawOrder, WorldCanvasesFirstThenBySortingOrderThenHierarchyWithChildrenInSiblingOrder) {
    Canvas& front = MakeCanvas("Front", 1);
    Canvas& back = MakeCanvas("Back", 0);
    Canvas& world = MakeCanvas("World", 5);
    world.renderMode = RenderMode::WorldSpace;
    Image& parent = MakeImage(front.transform(), "F1", {0, 0, 10, 10}, kRed);
    MakeImage(parent.transform(), "F1a", {0, 0, 10, 10}, kRed);
    MakeImage(front.transform(), "F2", {0, 0, 10, 10}, kRed);
    MakeImage(back.transform(), "B1", {0, 0, 10, 10}, kRed);
    MakeImage(world.transform(), "W1", {0, 0, 10, 10}, kRed);
    Canvas& sameOrder = MakeCanvas("Later", 0);
    MakeImage(sameOrder.transform(), "L1", {0, 0, 10, 10}, kRed);

    // World has the highest sorting order, 5, and still comes first because it is in world space.
    // Back and Later share 0 and keep their creation order; Front, with 1, comes last.
    EXPECT_THAT(Names(GraphicsInDrawOrder()), ::testing::ElementsAre("W1", "B1", "L1", "F1", "F1a", "F2"));
    // The child F1a moves along with its parent and stays right after it.
    parent.transform().SetAsLastSibling();
    EXPECT_THAT(Names(GraphicsInDrawOrder()), ::testing::ElementsAre("W1", "B1", "L1", "F2", "F1", "F1a"));
}

TEST_F(DrawOrder, LeavesOutWhatIsInactiveDisabledOrUnderADisabledCanvas) {
    Canvas& canvas = MakeCanvas();
    MakeImage(canvas.transform(), "Shown", {0, 0, 10, 10}, kRed);
    MakeImage(canvas.transform(), "Disabled", {0, 0, 10, 10}, kRed).SetEnabled(false);
    Image& inactive = MakeImage(canvas.transform(), "Inactive", {0, 0, 10, 10}, kRed);
    MakeImage(inactive.transform(), "UnderInactive", {0, 0, 10, 10}, kRed);
    // Both this image and the child below it stay enabled themselves; the inactive object alone
    // takes the whole branch out.
    inactive.gameObject().SetActive(false);
    RectTransform& nested = MakeRect(canvas.transform(), "Nested", {0, 0}, {1, 1}, {0, 0});
    nested.gameObject().AddComponent<Canvas>().SetEnabled(false);
    MakeImage(nested, "UnderDisabledCanvas", {0, 0, 10, 10}, kRed);
    Canvas& off = MakeCanvas("Off");
    MakeImage(off.transform(), "OnDisabledRoot", {0, 0, 10, 10}, kRed);
    off.SetEnabled(false);

    EXPECT_THAT(Names(GraphicsInDrawOrder()), ::testing::ElementsAre("Shown"));
}

TEST_F(DrawOrder, LaterSiblingIsDrawnOnTopAndIsTheTopMostHit) {
    UseScreen(720, 1280);
    Canvas& canvas = MakeCanvas();
    Image& red = MakeImage(canvas.transform(), "Red", {100, 100, 200, 200}, kRed);
    Image& blue = MakeImage(canvas.transform(), "Blue", {200, 200, 200, 200}, kBlue);
    // The squares overlap from 200 to 300 on both axes, so 250 lies in both and 150 in the red one
    // only.
    EXPECT_TRUE(Near(At(Frame(), 250, 250), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(Frame(), 150, 150), {255, 0, 0, 255}));

    // The hit test a pointer uses: the last graphic in draw order whose quad holds the point.
    const auto topMostAt = [](Vec2 point) -> Graphic* {
        Graphic* top = nullptr;
        // Runs through the whole list without stopping at a match, since a later match lies on top
        // of an earlier one.
        for (Graphic* graphic : GraphicsInDrawOrder()) {
            if (graphic->TakesTouches() && graphic->GetScreenQuad().Contains(point)) {
                top = graphic;
            }
        }
        return top;
    };
    EXPECT_EQ(topMostAt({250, 250}), &blue);
    EXPECT_EQ(topMostAt({150, 150}), &red);
    EXPECT_EQ(topMostAt({50, 50}), nullptr);

    blue.transform().SetAsFirstSibling();
    EXPECT_TRUE(Near(At(Frame(), 250, 250), {255, 0, 0, 255}));
    EXPECT_EQ(topMostAt({250, 250}), &red);
}

TEST_F(DrawOrder, HigherSortingOrderCanvasIsOnTopWhateverItsPlace) {
    UseScreen(720, 1280);
    Canvas& top = MakeCanvas("Top", 2);
    MakeImage(top.transform(), "Blue", {0, 0, 100, 100}, kBlue);
    Canvas& under = MakeCanvas("Under", 1);
    MakeImage(under.transform(), "Red", {0, 0, 100, 100}, kRed);
    EXPECT_TRUE(Near(At(Frame(), 50, 50), {0, 0, 255, 255}));
}

TEST_F(DrawOrder, CanvasIsDrawnOverTheWorldSprites) {
    UseScreen(720, 1280);
    GameObject& eye = GameObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
    GameObject& world = GameObject::Create("WorldSprite");
    auto& sprite = world.AddComponent<SpriteRenderer>();
    sprite.sprite = SolidSprite("green", 300, 300, {0, 255, 0, 255});
    // Far above the canvas's 0, to show that sorting orders of sprites are not weighed against
    // those of canvases.
    sprite.sortingOrder = 100;
    // The canvas comes first in the hierarchy and still covers the sprite.
    world.transform().SetAsLastSibling();
    Canvas& canvas = MakeCanvas();
    canvas.transform().SetAsFirstSibling();
    MakeImage(canvas.transform(), "Red", {310, 590, 100, 100}, kRed);

    const PixelImage frame = Frame();
    EXPECT_TRUE(Near(At(frame, 360, 640), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(frame, 360 + 150, 640), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(frame, 10, 10), Rgba::Black()));
}

TEST_F(DrawOrder, CanvasGroupsFadeAndShieldTheirBranch) {
    UseScreen(720, 1280);
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeRect(canvas.transform(), "Panel", {0, 0}, {1, 1}, {0, 0});
    auto& outer = panel.gameObject().AddComponent<CanvasGroup>();
    outer.alpha = 0.5f;
    Image& image = MakeImage(panel, "White", {0, 0, 100, 100}, {1, 1, 1, 1});
    auto& inner = image.gameObject().AddComponent<CanvasGroup>();
    inner.alpha = 0.5f;
    // Nested groups multiply: 0.5 * 0.5 = 0.25, and white at a quarter over black reads 255 *
    // 0.25, about 64.
    EXPECT_FLOAT_EQ(image.InheritedAlpha(), 0.25f);
    EXPECT_TRUE(Near(At(Frame(), 50, 50), {64, 64, 64, 255}));
    EXPECT_TRUE(image.TakesTouches());
    // The outer group alone is enough to shield the image, though nothing has changed on the inner
    // one.
    outer.blocksRaycasts = false;
    EXPECT_FALSE(image.TakesTouches());
    outer.blocksRaycasts = true;
    image.raycastTarget = false;
    EXPECT_FALSE(image.TakesTouches());
}

TEST(ScreenQuadShape, ContainsPointsOfTurnedQuadsAndNothingOfEmptyOnes) {
    // A square of side 2 turned 45 degrees about (0, 0): a diamond reaching sqrt(2) along each axis.
    const float r = std::sqrt(2.0f);
    // Corners run bottom-left, top-left, top-right, bottom-right before the turn, so the width is
    // the side from the first corner to the last: from (0, -r) to (r, 0), which is 2.
    const ScreenQuad diamond{{Vec2{0, -r}, Vec2{-r, 0}, Vec2{0, r}, Vec2{r, 0}}};
    EXPECT_TRUE(diamond.Contains({0, 0}));
    EXPECT_TRUE(diamond.Contains({1.3f, 0}));
    // Inside the bounding box but outside the shape: 1 + 1 is more than sqrt(2).
    EXPECT_FALSE(diamond.Contains({1.0f, 1.0f}));
    EXPECT_NEAR(diamond.Width(), 2.0f, 1e-5f);
    EXPECT_NEAR(diamond.RotationDegrees(), 45.0f, 1e-4f);
    EXPECT_FALSE(ScreenQuad{}.Contains({0, 0}));
    EXPECT_TRUE(ScreenQuad{}.IsEmpty());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One NaN coordinate empties the whole quad, even for a point well within the square of the
    // other numbers.
    const ScreenQuad broken{{Vec2{0, 0}, Vec2{0, 10}, Vec2{10, nan}, Vec2{10, 0}}};
    EXPECT_TRUE(broken.IsEmpty());
    EXPECT_FALSE(broken.Contains({5, 5}));
}

TEST_F(DrawOrder, AGraphicPlacedAtNoNumberIsNeitherDrawnNorHit) {
    UseScreen(720, 1280);
    Canvas& canvas = MakeCanvas();
    Image& image = MakeImage(canvas.transform(), "Lost", {0, 0, 720, 1280}, kRed);
    // At a normal scale the image would fill the screen, so black at the centre means it was left
    // out.
    image.transform().SetLocalScale({std::numeric_limits<float>::quiet_NaN(), 1, 1});
    EXPECT_TRUE(image.GetScreenQuad().IsEmpty());
    EXPECT_TRUE(Near(At(Frame(), 360, 640), Rgba::Black()));
}

} // namespace
} // namespace engine::test
