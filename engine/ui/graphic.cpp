#include "engine/ui/graphic.h"

#include "engine/assets/look.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"

namespace engine {
namespace {

// Applies `visit` to every active, enabled canvas group on this object and above it.
template <class Visit> void ForEachGroupAbove(const Component& from, Visit visit) {
    for (const Transform* node = &from.transform(); node != nullptr; node = node->parent()) {
        node->gameObject().ForEachComponent<CanvasGroup>([&](CanvasGroup& group) {
            if (group.IsActiveAndEnabled()) {
                visit(group);
            }
        });
    }
}

} // namespace

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color)
        .Field("colorName", &Graphic::colorName)
        .Field("raycastTarget", &Graphic::raycastTarget);
}

Canvas* Graphic::canvas() const {
    const std::uint64_t version = World::Get().hierarchyVersion();
    if (canvasFoundAt_ == version) {
        return canvas_;
    }
    canvas_ = nullptr;
    for (const Transform* node = &transform(); node != nullptr && canvas_ == nullptr; node = node->parent()) {
        node->gameObject().ForEachComponent<Canvas>([&](Canvas& canvas) {
            if (canvas_ == nullptr && canvas.IsActiveAndEnabled()) {
                canvas_ = &canvas;
            }
        });
    }
    canvasFoundAt_ = version;
    return canvas_;
}

ScreenQuad Graphic::GetScreenQuad() const {
    const RectTransform* rect = gameObject().rectTransform();
    return rect == nullptr ? ScreenQuad{} : LocalRectToScreen(rect->rect());
}

ScreenQuad Graphic::LocalRectToScreen(const Rect& local) const {
    Canvas* own = canvas();
    if (gameObject().rectTransform() == nullptr || own == nullptr) {
        return {};
    }
    const Affine3 toWorld = transform().LocalToWorld();
    // The corners run around the rectangle, starting at its minimum x and y and going up the left
    // side first.
    return own->WorldToScreen(
        {toWorld.Point({local.x, local.y, 0}), toWorld.Point({local.x, local.YMax(), 0}),
         toWorld.Point({local.XMax(), local.YMax(), 0}), toWorld.Point({local.XMax(), local.y, 0})});
}

bool Graphic::TakesTouches() const {
    bool blocked = false;
    // One blocking group anywhere above is enough; a nearer group that allows touches does not
    // undo it.
    ForEachGroupAbove(*this, [&](const CanvasGroup& group) { blocked = blocked || !group.blocksRaycasts; });
    return raycastTarget && !blocked;
}

float Graphic::InheritedAlpha() const {
    float alpha = 1.0f;
    // Nested groups multiply: two at 0.5 leave 0.25, and no group leaves 1.
    ForEachGroupAbove(*this, [&](const CanvasGroup& group) { alpha *= group.alpha; });
    return alpha;
}

Color Graphic::ShownColor() const {
    if (colorName.empty()) {
        return color;
    }
    const std::optional<Color> named = Look::ColorNamed(colorName);
    return named ? Color{named->r, named->g, named->b, named->a * color.a} : color;
}

Rgba Graphic::DrawColor(const DrawContext& context, Color tint) const {
    Color mixed = ShownColor() * tint;
    mixed.a *= context.alpha;
    return ToRgba(mixed);
}

} // namespace engine
