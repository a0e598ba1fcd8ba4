#include "framework/scroll/custom_scroll_clip.h"

#include "engine/render/renderer.h"
#include "engine/scene2d/screen_quad.h"
#include "engine/ui/canvas.h"

#include <functional>

namespace TOOLS {
namespace {

// Runs `draw` with the renderer clipped to the viewport's rectangle on the screen; nothing when
// the viewport is gone or not shown.
void DrawInside(const engine::Graphic& graphic, const engine::Ref<engine::RectTransform>& viewport,
                const engine::DrawContext& context, const std::function<void()>& draw) {
    // Lock gives null for a viewport that was never set or has been destroyed.
    const engine::RectTransform* view = viewport.Lock();
    const engine::Canvas* canvas = graphic.canvas();
    if (view == nullptr || canvas == nullptr) {
        return;
    }
    const engine::ScreenQuad quad = canvas->WorldToScreen(view->GetWorldCorners());
    if (quad.IsEmpty()) {
        return;
    }
    // The early returns all lie before this push, so they leave the renderer's clips as they were;
    // from here on the pop below has to match it.
    context.renderer.PushClip(engine::UprightRendererRect(quad, context.renderer.OutputSize().height));
    draw();
    context.renderer.PopClip();
}

} // namespace

void CustomScrollClippedImage::Reflect(engine::TypeBuilder<CustomScrollClippedImage>& t) {
    t.Field("viewport", &CustomScrollClippedImage::viewport);
}

void CustomScrollClippedImage::Draw(const engine::DrawContext& context) const {
    // The qualified call reaches the base class's version; a plain Draw call would enter this
    // override again without end. Capturing by reference is enough, since the helper runs the
    // callback before it returns.
    DrawInside(*this, viewport, context, [&] { Image::Draw(context); });
}

void CustomScrollClippedText::Reflect(engine::TypeBuilder<CustomScrollClippedText>& t) {
    t.Field("viewport", &CustomScrollClippedText::viewport);
}

void CustomScrollClippedText::Draw(const engine::DrawContext& context) const {
    DrawInside(*this, viewport, context, [&] { Text::Draw(context); });
}

} // namespace TOOLS
