#include "engine/scene2d/sprite_renderer.h"

#include "engine/assets/look.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/scene2d/camera.h"

#include <algorithm>

namespace engine {
namespace {

void CollectSpriteRenderers(const GameObject& object, std::vector<SpriteRenderer*>& found) {
    if (!object.activeSelf()) {
        return;
    }
    object.ForEachComponent<SpriteRenderer>([&](SpriteRenderer& renderer) {
        if (renderer.enabled()) {
            found.push_back(&renderer);
        }
    });
    for (const Transform* child : object.transform().children()) {
        CollectSpriteRenderers(child->gameObject(), found);
    }
}

// The enabled sprite renderers in hierarchy order, collected again only after the hierarchy
// changed; whether each has a sprite is read as it is asked.
const std::vector<SpriteRenderer*>& EnabledSpriteRenderers() {
    static std::vector<SpriteRenderer*> renderers;
    static std::optional<std::uint64_t> collectedAt;
    const std::uint64_t version = World::Get().hierarchyVersion();
    if (collectedAt != version) {
        renderers.clear();
        for (const GameObject* root : World::Get().roots()) {
            CollectSpriteRenderers(*root, renderers);
        }
        collectedAt = version;
    }
    return renderers;
}

} // namespace

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

Vec2 SpriteRenderer::SpriteSize() const {
    if (!sprite) {
        return {};
    }
    const ImageSize pixels = sprite->size();
    return {static_cast<float>(pixels.width) / sprite->pixelsPerUnit(),
            static_cast<float>(pixels.height) / sprite->pixelsPerUnit()};
}

std::array<Vec3, 4> SpriteRenderer::GetWorldCorners() const {
    // The corners lie half a size either side of the local origin: 200 by 100 pixels at 100 pixels
    // per unit is 2 by 1 units, with corners at ±1 and ±0.5 before the transform.
    const Vec2 half = SpriteSize() * 0.5f;
    const Affine3 toWorld = transform().LocalToWorld();
    return {toWorld.Point({-half.x, -half.y, 0}), toWorld.Point({-half.x, half.y, 0}),
            toWorld.Point({half.x, half.y, 0}), toWorld.Point({half.x, -half.y, 0})};
}

ScreenQuad SpriteRenderer::GetScreenQuad(const Camera& camera) const {
    const std::array<Vec3, 4> world = GetWorldCorners();
    ScreenQuad quad;
    for (std::size_t i = 0; i < world.size(); ++i) {
        quad.corners[i] = camera.WorldToScreenPoint(world[i]).XY();
    }
    return quad;
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) const {
    if (!sprite) {
        return;
    }
    if (const Texture* texture = Look::SpriteFor(*sprite).GetTexture(renderer)) {
        DrawOnQuad(renderer, *texture, {}, GetScreenQuad(camera), ToRgba(color));
    }
}

std::vector<SpriteRenderer*> SpriteRenderersInDrawOrder() {
    std::vector<SpriteRenderer*> found;
    for (SpriteRenderer* renderer : EnabledSpriteRenderers()) {
        if (renderer->sprite) {
            found.push_back(renderer);
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return found;
}

} // namespace engine
