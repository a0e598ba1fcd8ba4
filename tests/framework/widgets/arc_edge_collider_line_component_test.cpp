/*
 * Checks the UI component that strokes the segments of the EdgeCollider2D on its own object. Each
 * test sets up the collider's points and the stroke's thickness, renders one frame and compares
 * single pixels with the stroke colour or the black background.
 */
#include "engine/ui/render_fixture.h"

#include "engine/physics/edge_collider_2d.h"
#include "framework/widgets/arc_edge_collider_line.h"

#include <gtest/gtest.h>

namespace TOOLS {
namespace {

using engine::test::Near;

class ArcEdgeColliderLineTest : public engine::test::RenderTest {};

TEST_F(ArcEdgeColliderLineTest, DrawsEverySegmentOfTheEdgeColliderAsAStroke) {
    UseScreen(200, 200);
    engine::Canvas& canvas = MakeCanvas();
    engine::RectTransform& rect =
        MakeRect(canvas.transform(), "Arc", {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 120}); // centred at (100, 100)
    auto& collider = rect.gameObject().AddComponent<engine::EdgeCollider2D>();
    // Points count from the rectangle's centre at (100, 100), and the offset lowers them by 10.
    // The level segment therefore runs from (50, 90) to (100, 90), and the upright one from there
    // to (100, 130).
    collider.points = {{-50, 0}, {0, 0}, {0, 40}};
    collider.offset = {0, -10};
    auto& line = rect.gameObject().AddComponent<ArcEdgeColliderLine>();
    line.color = {1, 0, 0, 1};
    line.thickness = 6;
    const engine::PixelImage frame = Frame();
    const engine::Rgba red{255, 0, 0, 255};
    const engine::Rgba black = engine::Rgba::Black();
    EXPECT_TRUE(Near(At(frame, 70, 90), red)) << "the level segment, moved down by the offset";
    // A thickness of 6 reaches 3 to each side of y = 90, so 92 is covered and 95 below is not.
    EXPECT_TRUE(Near(At(frame, 70, 92), red)) << "within half the thickness";
    EXPECT_TRUE(Near(At(frame, 70, 95), black));
    EXPECT_TRUE(Near(At(frame, 100, 120), red)) << "the upright segment";
    // The upright stroke ends at x = 103, half the thickness right of its line.
    EXPECT_TRUE(Near(At(frame, 106, 120), black));
    EXPECT_TRUE(Near(At(frame, 75, 115), black)) << "nothing between the segments";
    EXPECT_TRUE(Near(At(frame, 130, 90), black)) << "nothing past the ends";
}

TEST_F(ArcEdgeColliderLineTest, WithoutASegmentNothingIsDrawn) {
    UseScreen(100, 100);
    engine::Canvas& canvas = MakeCanvas();
    engine::RectTransform& rect = MakeRect(canvas.transform(), "Arc", {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50});
    // A single point has no partner to form a segment, so even a stroke 20 thick must leave the
    // centre black.
    rect.gameObject().AddComponent<engine::EdgeCollider2D>().points = {{0, 0}};
    rect.gameObject().AddComponent<ArcEdgeColliderLine>().thickness = 20;
    EXPECT_TRUE(Near(At(Frame(), 50, 50), engine::Rgba::Black()));
}

} // namespace
} // namespace TOOLS
