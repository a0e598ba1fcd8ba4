#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Applies `visit` to every active, enabled canvas group on this object and above it.
template <class Visit> void ForEachGroupAbove(const Component& from, Visit visit) {
    for (const Transform* node = &from.transform(); node != nullptr; node = node->parent()) {
        for (CanvasGroup* group : node->gameObject().GetComponents<CanvasGroup>()) {
            if (group->IsActiveAndEnabled()) {
                visit(*group);
            }
        }
    }
}

} // namespace

bool ScreenQuad::Contains(Vec2 point) const {
    float area = 0.0f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        area += Cross(corners[i], corners[(i + 1) % corners.size()]);
    }
    if (std::abs(area) < 1e-6f) {
        return false;
    }
    const float orientation = area > 0.0f ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec2 a = corners[i];
        const Vec2 b = corners[(i + 1) % corners.size()];
        if (Cross(b - a, point - a) * orientation < 0.0f) {
            return false;
        }
    }
    return true;
}

Rect ScreenQuad::Bounds() const {
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (const Vec2 corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Vec2 ScreenQuad::Center() const {
    return (corners[0] + corners[2]) * 0.5f;
}

float ScreenQuad::Width() const {
    return (corners[3] - corners[0]).Length();
}

float ScreenQuad::Height() const {
    return (corners[1] - corners[0]).Length();
}

float ScreenQuad::RotationDegrees() const {
    const Vec2 bottom = corners[3] - corners[0];
    return std::atan2(bottom.y, bottom.x) * 180.0f / std::numbers::pi_v<float>;
}

PixelPoint ScreenToRendererPixels(Vec2 screen, int outputHeight) {
    return {screen.x, static_cast<float>(outputHeight) - screen.y};
}

Rgba ToRgba(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

Canvas* Graphic::canvas() const {
    for (const Transform* node = &transform(); node != nullptr; node = node->parent()) {
        for (Canvas* found : node->gameObject().GetComponents<Canvas>()) {
            if (found->IsActiveAndEnabled()) {
                return found;
            }
        }
    }
    return nullptr;
}

ScreenQuad Graphic::GetScreenQuad() const {
    const RectTransform* rect = gameObject().rectTransform();
    Canvas* own = canvas();
    if (rect == nullptr || own == nullptr) {
        return {};
    }
    const Canvas& root = own->rootCanvas();
    const std::array<Vec3, 4> world = rect->GetWorldCorners();
    ScreenQuad quad;
    for (std::size_t i = 0; i < world.size(); ++i) {
        if (!root.WorldToScreen(world[i], quad.corners[i])) {
            return {};
        }
    }
    return quad;
}

bool Graphic::TakesTouches() const {
    bool blocked = false;
    ForEachGroupAbove(*this, [&](const CanvasGroup& group) { blocked = blocked || !group.blocksRaycasts; });
    return raycastTarget && !blocked;
}

float Graphic::InheritedAlpha() const {
    float alpha = 1.0f;
    ForEachGroupAbove(*this, [&](const CanvasGroup& group) { alpha *= group.alpha; });
    return alpha;
}

Rgba Graphic::DrawColor(const DrawContext& context, Color tint) const {
    Color mixed = color * tint;
    mixed.a *= context.alpha;
    return ToRgba(mixed);
}

ENGINE_REGISTER_TYPE(engine::Graphic)

} // namespace engine
