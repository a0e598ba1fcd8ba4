#pragma once
// Image: a sprite, or a plain colour without one, filling its rectangle on a canvas, tinted by the
// graphic's colour and faded by its alpha.
//
//   Simple  the whole sprite stretched over the rectangle, turned with it; preserveAspect fits it
//           inside the rectangle instead, centred, keeping the sprite's proportions.
//   Sliced  nine-slice with the sprite's borders: corners keep their size (in canvas units:
//           border pixels × referencePixelsPerUnit / the sprite's pixelsPerUnit), edges and the
//           centre stretch. A sprite without borders is drawn as Simple. Sliced images are drawn
//           upright (the renderer cannot turn nine-slices). pixelsPerUnitMultiplier divides the
//           borders: a pill drawn at 0.8 of its sprite's height takes 1.25, so that its round
//           ends shrink with it instead of being squashed.

#include "engine/assets/sprite.h"
#include "engine/ui/graphic.h"

#include <memory>

namespace engine {

class Image : public Graphic {
    ENGINE_COMPONENT(Image, "engine.Image", Graphic)
public:
    enum class Type { Simple, Sliced };

    static void Reflect(TypeBuilder<Image>& t);

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1.0f;

    // Sizes the rectangle to the sprite's pixels in canvas units; nothing without a sprite.
    void SetNativeSize();
    // The part of the rectangle (in its own space) the sprite covers: the whole rectangle unless
    // preserveAspect fits a Simple sprite inside it.
    Rect DrawnRect() const;

    void Draw(const DrawContext& context) const override;

private:
    float SpriteUnitsPerPixel() const;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::Image::Type, {engine::Image::Type::Simple, "Simple"},
                  {engine::Image::Type::Sliced, "Sliced"})
