#pragma once
// Graphic: the base of everything drawn on a canvas (images, texts). It has a colour, says whether
// it takes touches, and knows where its rectangle lies on the screen, which is what hit tests use.
// The render system draws graphics in the order GraphicsInDrawOrder (canvas.h) gives, so the
// last graphic there that contains a point is the top-most one under it.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/pixel_types.h"
#include "engine/scene2d/screen_quad.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class Canvas;
class Renderer;
class TextRenderer;

// What a graphic draws with.
struct DrawContext {
    Renderer& renderer;
    TextRenderer& text;
    // Multiplies the graphic's own alpha: the canvas groups above it.
    float alpha = 1.0f;
};

class Graphic : public Component {
    ENGINE_COMPONENT(Graphic, "engine.Graphic", Component)
public:
    static void Reflect(TypeBuilder<Graphic>& t);

    Color color{};
    // When the current look (engine/assets/look.h) has a colour of this name, the graphic is drawn
    // in it, with its alpha times that of `color`; otherwise in `color`.
    std::string colorName{};
    // Whether touches find this graphic. An invisible graphic (alpha 0) still takes them, which is
    // how a transparent full-screen mask blocks what lies under it.
    bool raycastTarget = true;

    // The nearest enabled canvas on this object or above it; null when there is none.
    Canvas* canvas() const;
    // Where the rectangle lies on the screen; an empty quad without a rectangle or a canvas that
    // can show it (a world-space canvas with no main camera).
    ScreenQuad GetScreenQuad() const;
    // A rectangle in this object's own space (like rect()) on the screen, the same way.
    ScreenQuad LocalRectToScreen(const Rect& local) const;
    // raycastTarget, and no canvas group above that blocks touches.
    bool TakesTouches() const;
    // The product of the alphas of the canvas groups above (this object's included).
    float InheritedAlpha() const;
    // The colour it is drawn in (see colorName), before the canvas groups' alpha.
    Color ShownColor() const;

    // Draws the graphic; called only for active, enabled graphics on a canvas.
    virtual void Draw(const DrawContext& context) const = 0;

protected:
    Graphic() = default;
    // The colour to draw with: colour times tint, alpha times the context's.
    Rgba DrawColor(const DrawContext& context, Color tint = {}) const;

private:
    // canvas(), looked up again only after the hierarchy changed (World::hierarchyVersion).
    mutable Canvas* canvas_ = nullptr;
    mutable std::optional<std::uint64_t> canvasFoundAt_;
};

} // namespace engine
