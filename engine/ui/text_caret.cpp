#include "engine/ui/text_caret.h"

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TextCaret::Reflect(TypeBuilder<TextCaret>& t) {
    t.Field("target", &TextCaret::target).Field("width", &TextCaret::width);
}

void TextCaret::Draw(const DrawContext& context) const {
    const Text* shown = target.Lock();
    const RectTransform* rect = shown != nullptr ? shown->gameObject().rectTransform() : nullptr;
    const Rgba drawColor = DrawColor(context);
    if (rect == nullptr || drawColor.a == 0 || shown->fontSize <= 0) {
        return;
    }
    const Rect area = rect->rect();
    const ScreenQuad quad = shown->LocalRectToScreen(area);
    if (quad.IsEmpty() || area.height <= 0.0f) {
        return;
    }
    const float pixelsPerUnit = quad.Height() / area.height;
    const TextStyle style = shown->StyleAt(pixelsPerUnit, drawColor);
    const PixelRect box = UprightRendererRect(quad, context.renderer.OutputSize().height);
    const float textWidth = std::min(context.text.Measure(shown->text, style).width, box.w);
    float left = box.x;
    if (style.horizontal == HorizontalAlign::Center) {
        left += (box.w - textWidth) * 0.5f;
    } else if (style.horizontal == HorizontalAlign::Right) {
        left += box.w - textWidth;
    }
    const float barWidth = std::max(1.0f, std::round(width * pixelsPerUnit));
    const float barHeight = std::min(box.h, std::round(style.size * 1.15f));
    float top = box.y;
    if (style.vertical == VerticalAlign::Middle) {
        top += (box.h - barHeight) * 0.5f;
    } else if (style.vertical == VerticalAlign::Lower) {
        top += box.h - barHeight;
    }
    // A pixel's gap after the last character.
    const float x =
        std::min(std::round(left + textWidth + std::max(1.0f, barWidth * 0.5f)), box.x + box.w - barWidth);
    context.renderer.FillRect(PixelRect{x, std::round(top), barWidth, barHeight}, drawColor);
}

} // namespace engine
