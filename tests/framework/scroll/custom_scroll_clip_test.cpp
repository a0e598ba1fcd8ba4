#include "engine/ui/render_fixture.h"

#include "framework/scroll/custom_scroll_clip.h"

#include <gtest/gtest.h>

#include <utility>

namespace TOOLS {
namespace {

using engine::test::Near;

class CustomScrollClipTest : public engine::test::RenderTest {};

TEST_F(CustomScrollClipTest, ItemGraphicsAreDrawnOnlyInsideTheirViewport) {
    UseScreen(200, 200);
    engine::Canvas& canvas = MakeCanvas();
    engine::RectTransform& viewport = MakeRect(canvas.transform(), "Viewport", {0, 0}, {0, 0}, {100, 60},
                                               {50, 70}, {0, 0}); // screen x 50..150, y 70..130
    // The item's anchors stretch it over the whole canvas, so black outside the viewport can only
    // come from clipping. It is a sibling of the viewport, not its child: the field decides, not
    // the hierarchy.
    engine::RectTransform& item = MakeRect(canvas.transform(), "Item", {0, 0}, {1, 1}, {0, 0});
    auto& image = item.gameObject().AddComponent<CustomScrollClippedImage>();
    image.color = {0, 1, 0, 1};
    image.viewport = engine::Ref<engine::RectTransform>(viewport);

    engine::PixelImage frame = Frame();
    const engine::Rgba green{0, 255, 0, 255};
    const engine::Rgba black = engine::Rgba::Black();
    EXPECT_TRUE(Near(At(frame, 100, 100), green));
    EXPECT_TRUE(Near(At(frame, 51, 71), green));
    EXPECT_TRUE(Near(At(frame, 148, 128), green));
    // One point lies 5 pixels beyond each edge, such as x 45 and 155 for 50..150, and one lies far
    // off in a corner.
    for (const auto& [x, y] : {std::pair{45, 100}, {155, 100}, {100, 65}, {100, 135}, {10, 10}}) {
        EXPECT_TRUE(Near(At(frame, x, y), black)) << x << ", " << y;
    }

    engine::Destroy(viewport.gameObject());
    Frames(1);
    frame = Frame();
    EXPECT_TRUE(Near(At(frame, 100, 100), black)) << "no viewport, nothing drawn";
}

TEST_F(CustomScrollClipTest, TextOutsideItsViewportIsNotDrawn) {
    UseScreen(200, 200);
    engine::Canvas& canvas = MakeCanvas();
    engine::RectTransform& viewport = MakeRect(canvas.transform(), "Viewport", {0, 0}, {0, 0}, {200, 100},
                                               {0, 100}, {0, 0}); // the top half
    engine::RectTransform& below =
        MakeRect(canvas.transform(), "Below", {0, 0}, {0, 0}, {200, 100}, {0, 0}, {0, 0});
    auto& text = below.gameObject().AddComponent<CustomScrollClippedText>();
    text.text = "MMMMMMMM";
    text.fontSize = 60;
    text.color = {1, 1, 1, 1};
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.viewport = engine::Ref<engine::RectTransform>(viewport);
    const engine::PixelImage clipped = Frame();
    text.viewport = engine::Ref<engine::RectTransform>(below);
    const engine::PixelImage shown = Frame();
    int lit = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            EXPECT_TRUE(Near(At(clipped, x, y), engine::Rgba::Black())) << x << ", " << y;
            lit += engine::test::ColourWithin(At(shown, x, y), engine::Rgba::Black()) ? 0 : 1;
            if (::testing::Test::HasFailure()) {
                return;
            }
        }
    }
    EXPECT_GT(lit, 500) << "inside its own rectangle as viewport the text shows";
}

} // namespace
} // namespace TOOLS
