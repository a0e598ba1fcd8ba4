#pragma once
// Draws the edge collider of its object as a line on the canvas: one straight stroke of
// `thickness` canvas units per segment, in the graphic's colour. Colliders are invisible, so this
// is how a scene shows an arc edge collider's shape.

#include "engine/ui/graphic.h"

namespace TOOLS {

class ArcEdgeColliderLine : public engine::Graphic {
    ENGINE_COMPONENT(ArcEdgeColliderLine, "TOOLS.ArcEdgeColliderLine", engine::Graphic)
public:
    static void Reflect(engine::TypeBuilder<ArcEdgeColliderLine>& t);

    float thickness = 4.0f;

    void Draw(const engine::DrawContext& context) const override;
};

} // namespace TOOLS
