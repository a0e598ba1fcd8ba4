#include "framework/widgets/arc_edge_collider_line.h"

#include "engine/core/game_object.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/render/renderer.h"
#include "engine/scene2d/screen_quad.h"
#include "engine/ui/canvas.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace TOOLS {
namespace {

constexpr const char* kStrokeTextureKey = "TOOLS.ArcEdgeColliderLine.stroke";

const engine::Texture& StrokeTexture(engine::Renderer& renderer) {
    // Kept in the renderer under a fixed key, so later draws and other lines reuse it. Being
    // white, it leaves the colour to the tint.
    if (const engine::Texture* stroke = renderer.FindTexture(kStrokeTextureKey)) {
        return *stroke;
    }
    return *renderer.CreateTexture(kStrokeTextureKey, engine::PixelImage(1, 1, engine::Rgba::White()));
}

} // namespace

void ArcEdgeColliderLine::Reflect(engine::TypeBuilder<ArcEdgeColliderLine>& t) {
    t.Field("thickness", &ArcEdgeColliderLine::thickness);
}

void ArcEdgeColliderLine::Draw(const engine::DrawContext& context) const {
    const auto* collider = gameObject().GetComponent<engine::EdgeCollider2D>();
    const engine::Canvas* own = canvas();
    if (collider == nullptr || own == nullptr || collider->points.size() < 2) {
        return;
    }
    const int outputHeight = context.renderer.OutputSize().height;
    std::vector<engine::PixelPoint> points;
    for (const engine::Vec2 local : collider->points) {
        const engine::Vec2 shifted = local + collider->offset;
        engine::Vec2 screen;
        // One point that cannot be projected drops the whole line; skipping just that point would
        // join its neighbours with a false segment.
        if (!own->WorldToScreen(transform().TransformPoint({shifted.x, shifted.y, 0.0f}), screen)) {
            return;
        }
        points.push_back(engine::ScreenToRendererPixels(screen, outputHeight));
    }
    // Canvas units become pixels here: a thickness of 4 at scale factor 1.5 gives strokes 6 pixels
    // wide.
    const float width = thickness * own->scaleFactor();
    const engine::Rgba tint = DrawColor(context);
    const engine::Texture& stroke = StrokeTexture(context.renderer);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float dx = points[i].x - points[i - 1].x;
        const float dy = points[i].y - points[i - 1].y;
        // Each stroke runs a half width past both ends, so that the joints leave no gaps.
        const float length = std::sqrt(dx * dx + dy * dy) + width;
        // The rectangle is laid out level around the midpoint and then turned. From (0, 0) to (30,
        // 40) with width 4, the length is 50 + 4 = 54, the corner (-12, 18) and the angle about 53
        // degrees.
        const engine::PixelPoint mid{(points[i].x + points[i - 1].x) * 0.5f,
                                     (points[i].y + points[i - 1].y) * 0.5f};
        context.renderer.Draw(stroke,
                              {.source = {},
                               .dest = {mid.x - length * 0.5f, mid.y - width * 0.5f, length, width},
                               // Renderer pixels run downwards, so this angle is clockwise.
                               .rotationDegrees = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>,
                               .pivot = std::nullopt,
                               .tint = tint});
    }
}

} // namespace TOOLS
