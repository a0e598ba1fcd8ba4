#pragma once
// SpriteRenderer: a sprite in the 2D world. It is centred on its transform, one world unit per
// pixelsPerUnit pixels of the sprite, scaled and turned (about z) with its transform, and tinted
// by its colour. World sprites are drawn under every canvas, by sortingOrder, then in hierarchy
// order.

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/scene2d/screen_quad.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Renderer;

class SpriteRenderer : public Component {
    ENGINE_COMPONENT(SpriteRenderer, "engine.SpriteRenderer", Component)
public:
    static void Reflect(TypeBuilder<SpriteRenderer>& t);

    std::shared_ptr<Sprite> sprite;
    Color color{};
    int sortingOrder = 0;

    // The sprite's size in world units before the transform's scale; zero without a sprite.
    Vec2 SpriteSize() const;
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<Vec3, 4> GetWorldCorners() const;
    ScreenQuad GetScreenQuad(const Camera& camera) const;
    void Draw(Renderer& renderer, const Camera& camera) const;
};

// The active, enabled sprite renderers that have a sprite, back to front.
std::vector<SpriteRenderer*> SpriteRenderersInDrawOrder();

} // namespace engine
