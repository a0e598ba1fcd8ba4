#pragma once
// TextCaret: the bar a text field shows where typing goes, drawn in its colour just after the last
// character of the target text (where the target's alignment puts the text's end), as tall as the
// target's font. It takes no touches. An input field shows and hides it.

#include "engine/ui/graphic.h"

namespace engine {

class Text;

class TextCaret : public Graphic {
    ENGINE_COMPONENT(TextCaret, "engine.TextCaret", Graphic)
public:
    static void Reflect(TypeBuilder<TextCaret>& t);

    TextCaret() { raycastTarget = false; }

    Ref<Text> target;
    // Canvas units.
    float width = 3.0f;

    void Draw(const DrawContext& context) const override;
};

} // namespace engine
