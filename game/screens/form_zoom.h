#pragma once
// Lets a form use the room a wide screen gives. On the widest shapes (3:4) the canvas is wider than
// the design and shown smaller, and a form of the design's size would show its text small: the
// form is scaled up until its panel is `widthShare` of the canvas wide or fills the height below the
// banner less `margin` above and below, `largest` at most, and the panel is centred in that room.
// It is never scaled down. It acts once, before the form's first frame.

#include "engine/core/component.h"

namespace engine {
class RectTransform;
} // namespace engine

namespace Game {

class FormZoom : public engine::Component {
    ENGINE_COMPONENT(FormZoom, "Game.FormZoom", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<FormZoom>& t);

    engine::Ref<engine::RectTransform> panel;
    float widthShare = 0.92f;
    // Canvas units.
    float margin = 24.0f;
    float largest = 1.6f;

protected:
    void Start() override;
};

} // namespace Game
