#include "framework/ads/banner_inset.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "framework/ads/banner_viewer.h"

namespace TOOLS {

void BannerInset::Reflect(engine::TypeBuilder<BannerInset>&) {
}

float BannerInset::BannerHeightOnCanvas(const engine::GameObject& object) {
    const engine::Canvas* canvas = engine::CanvasOf(object);
    if (canvas == nullptr) {
        return 0.0f;
    }
    return static_cast<float>(BannerViewer::BannerSize().height) / canvas->scaleFactor();
}

void BannerInset::Start() {
    engine::RectTransform* rect = gameObject().rectTransform();
    if (rect == nullptr) {
        return;
    }
    const engine::Vec2 authored = rect->anchoredPosition();
    rect->SetAnchoredPosition({authored.x, authored.y - BannerHeightOnCanvas(gameObject())});
}

} // namespace TOOLS
