#pragma once
// Loop item graphics that are drawn only inside the scroll view's viewport. The window of loop
// items reaches past the view at both ends, and the engine's canvases do not mask children, so
// items of a list carry these instead of a plain Image or Text.

#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace TOOLS {

class CustomScrollClippedImage : public engine::Image {
    ENGINE_COMPONENT(CustomScrollClippedImage, "TOOLS.CustomScrollClippedImage", engine::Image)
public:
    static void Reflect(engine::TypeBuilder<CustomScrollClippedImage>& t);

    // Nothing is drawn without one.
    engine::Ref<engine::RectTransform> viewport;

    void Draw(const engine::DrawContext& context) const override;
};

class CustomScrollClippedText : public engine::Text {
    ENGINE_COMPONENT(CustomScrollClippedText, "TOOLS.CustomScrollClippedText", engine::Text)
public:
    static void Reflect(engine::TypeBuilder<CustomScrollClippedText>& t);

    engine::Ref<engine::RectTransform> viewport;

    void Draw(const engine::DrawContext& context) const override;
};

} // namespace TOOLS
