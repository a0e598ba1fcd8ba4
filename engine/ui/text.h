#pragma once
// Text: a label on a canvas, drawn through the text renderer (DejaVu Sans, with the CJK fallback
// font for Chinese). Its font size is in canvas units, so it scales with the canvas; alignment
// places the text block in the rectangle; horizontalOverflow either wraps lines at the
// rectangle's width or lets them run on; verticalOverflow either cuts what falls outside the
// rectangle or lets it show. Text is drawn upright, whatever the rectangle's rotation.

#include "engine/render/text_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"

#include <string>

namespace engine {

enum class FontStyle { Normal, Bold };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
    ENGINE_COMPONENT(Text, "engine.Text", Graphic)
public:
    static void Reflect(TypeBuilder<Text>& t);

    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;

    // The renderer's style at this many screen pixels per canvas unit.
    TextStyle StyleAt(float pixelsPerUnit, Rgba color) const;

    void Draw(const DrawContext& context) const override;

protected:
    // Draws `text` with the sprite sheet for `<sprite=N>` tags when given.
    void DrawWith(const DrawContext& context, const SpriteSheet* sprites) const;

private:
    // What it drew last: drawn again from there while text, box and style stay the same.
    mutable TextRenderer::Retained retained_;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::FontStyle, {engine::FontStyle::Normal, "Normal"}, {engine::FontStyle::Bold, "Bold"})
ENGINE_ENUM_NAMES(engine::HorizontalWrapMode, {engine::HorizontalWrapMode::Wrap, "Wrap"},
                  {engine::HorizontalWrapMode::Overflow, "Overflow"})
ENGINE_ENUM_NAMES(engine::VerticalWrapMode, {engine::VerticalWrapMode::Truncate, "Truncate"},
                  {engine::VerticalWrapMode::Overflow, "Overflow"})
