#include "game/screens/form_zoom.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "framework/ads/banner_inset.h"

#include <algorithm>

namespace Game {

void FormZoom::Reflect(engine::TypeBuilder<FormZoom>& t) {
    t.Field("panel", &FormZoom::panel)
        .Field("widthShare", &FormZoom::widthShare)
        .Field("margin", &FormZoom::margin)
        .Field("largest", &FormZoom::largest);
}

void FormZoom::Start() {
    engine::RectTransform* shown = panel.Lock();
    const engine::Canvas* canvas = engine::CanvasOf(gameObject());
    const engine::RectTransform* whole = canvas != nullptr ? canvas->gameObject().rectTransform() : nullptr;
    if (shown == nullptr || whole == nullptr) {
        return;
    }
    const engine::Rect local = shown->rect();
    const engine::Rect screen = whole->rect();
    const float banner = TOOLS::BannerInset::BannerHeightOnCanvas(gameObject());
    float scale = largest;
    if (local.width > 0.0f) {
        scale = std::min(scale, widthShare * screen.width / local.width);
    }
    if (local.height > 0.0f) {
        scale = std::min(scale, (screen.height - banner - 2.0f * margin) / local.height);
    }
    if (!(scale > 1.0f)) {
        return;
    }
    transform().SetLocalScale({scale, scale, 1.0f});
    // The form's middle is the screen's; the room's lies half the banner lower.
    const engine::Vec2 at = shown->anchoredPosition();
    shown->SetAnchoredPosition({at.x, -banner * 0.5f / scale - (local.y + local.YMax()) * 0.5f});
}

} // namespace Game
