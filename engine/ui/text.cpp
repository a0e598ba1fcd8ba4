#include "engine/ui/text.h"

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

constexpr HorizontalAlign kHorizontal[] = {HorizontalAlign::Left, HorizontalAlign::Center,
                                           HorizontalAlign::Right};
constexpr VerticalAlign kVertical[] = {VerticalAlign::Upper, VerticalAlign::Middle, VerticalAlign::Lower};

} // namespace

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("lineSpacing", &Text::lineSpacing);
}

TextStyle Text::StyleAt(float pixelsPerUnit, Rgba drawColor) const {
    // TextAnchor runs upper-left, upper-centre, … lower-right: row = vertical, column = horizontal.
    const auto anchor = static_cast<std::size_t>(alignment) % 9;
    // The remainder keeps the index inside both tables whatever number the field holds. Anchor 5
    // gives column 5 % 3 = 2 (Right) and row 5 / 3 = 1 (Middle).
    return {.face = fontStyle == FontStyle::Bold ? FontFace::Bold : FontFace::Regular,
            .size = static_cast<float>(fontSize) * pixelsPerUnit,
            .color = drawColor,
            .horizontal = kHorizontal[anchor % 3],
            .vertical = kVertical[anchor / 3],
            .wrap = horizontalOverflow == HorizontalWrapMode::Wrap ? TextWrap::Wrap : TextWrap::Overflow,
            .lineSpacing = lineSpacing,
            .richText = false};
}

void Text::Draw(const DrawContext& context) const {
    DrawWith(context, nullptr);
}

void Text::DrawWith(const DrawContext& context, const SpriteSheet* sprites) const {
    const RectTransform* rect = gameObject().rectTransform();
    const Rgba drawColor = DrawColor(context);
    if (text.empty() || rect == nullptr || drawColor.a == 0 || fontSize <= 0) {
        return;
    }
    const Rect area = rect->rect();
    const ScreenQuad quad = LocalRectToScreen(area);
    if (quad.IsEmpty() || area.height <= 0.0f) {
        return;
    }
    TextStyle style = StyleAt(quad.Height() / area.height, drawColor);
    style.richText = sprites != nullptr;
    const PixelRect box = UprightRendererRect(quad, context.renderer.OutputSize().height);
    const bool clip = verticalOverflow == VerticalWrapMode::Truncate;
    if (clip) {
        context.renderer.PushClip(box);
    }
    context.text.Draw(text, box, style, sprites, retained_);
    if (clip) {
        context.renderer.PopClip();
    }
}

} // namespace engine
