#include "engine/ui/image.h"

#include "engine/assets/look.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr const char* kWhiteTextureKey = "ui/white";

const Texture& WhiteTexture(Renderer& renderer) {
    // Made on first need and then found by its key, so the images share one 1×1 texture and colour
    // it by their tint.
    if (const Texture* white = renderer.FindTexture(kWhiteTextureKey)) {
        return *white;
    }
    return *renderer.CreateTexture(kWhiteTextureKey, PixelImage(1, 1, Rgba::White()));
}

bool IsUpright(const ScreenQuad& quad) {
    // The remainder lies between -180 and 180, so 359.995 degrees counts as -0.005 and is upright
    // too.
    return std::abs(std::remainder(quad.RotationDegrees(), 360.0f)) < 0.01f;
}

} // namespace

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
}

float Image::SpriteUnitsPerPixel() const {
    const Canvas* own = canvas();
    const float reference = own != nullptr ? own->referencePixelsPerUnit() : 100.0f;
    // With a reference of 100 and a sprite of 200 pixels per unit, one sprite pixel is 0.5 canvas
    // units.
    return sprite ? reference / sprite->pixelsPerUnit() : 1.0f;
}

void Image::SetNativeSize() {
    RectTransform* rect = gameObject().rectTransform();
    if (!sprite || rect == nullptr) {
        return;
    }
    const float unitsPerPixel = SpriteUnitsPerPixel();
    // With both anchors at one point, sizeDelta is the size itself rather than an addition to the
    // parent's share.
    rect->anchorMax = rect->anchorMin;
    rect->sizeDelta = {static_cast<float>(sprite->size().width) * unitsPerPixel,
                       static_cast<float>(sprite->size().height) * unitsPerPixel};
}

Rect Image::DrawnRect() const {
    const RectTransform* rect = gameObject().rectTransform();
    if (rect == nullptr) {
        return {};
    }
    Rect area = rect->rect();
    if (!sprite || !preserveAspect || type != Type::Simple || area.width <= 0.0f || area.height <= 0.0f) {
        return area;
    }
    const float spriteAspect =
        static_cast<float>(sprite->size().width) / static_cast<float>(std::max(sprite->size().height, 1));
    const Vec2 center = area.Center();
    // A square sprite in a 200×100 area: 2 > 1, so the width drops to 100 and, centred, 50 units
    // stay free on each side.
    if (area.width / area.height > spriteAspect) {
        area.width = area.height * spriteAspect;
    } else {
        area.height = area.width / spriteAspect;
    }
    return {center.x - area.width * 0.5f, center.y - area.height * 0.5f, area.width, area.height};
}

void Image::Draw(const DrawContext& context) const {
    const Rect area = DrawnRect();
    const ScreenQuad quad = LocalRectToScreen(area);
    const Rgba tint = DrawColor(context);
    if (quad.IsEmpty() || tint.a == 0) {
        return;
    }
    Renderer& renderer = context.renderer;
    if (!sprite) {
        if (IsUpright(quad)) {
            renderer.FillRect(UprightRendererRect(quad, renderer.OutputSize().height), tint);
        } else {
            DrawOnQuad(renderer, WhiteTexture(renderer), {}, quad, tint);
        }
        return;
    }
    const Sprite& shown = Look::SpriteFor(*sprite);
    const Texture* texture = shown.GetTexture(renderer);
    if (texture == nullptr) {
        return;
    }
    if (type == Type::Sliced && shown.HasBorder()) {
        const float screenPixelsPerUnit = quad.Width() / area.width;
        const PixelRect source{0, 0, static_cast<float>(texture->Width()),
                               static_cast<float>(texture->Height())};
        renderer.DrawNineSlice(
            *texture, source, shown.border(), UprightRendererRect(quad, renderer.OutputSize().height), tint,
            screenPixelsPerUnit * SpriteUnitsPerPixel() / std::max(pixelsPerUnitMultiplier, 0.01f));
        return;
    }
    DrawOnQuad(renderer, *texture, {}, quad, tint);
}

} // namespace engine
