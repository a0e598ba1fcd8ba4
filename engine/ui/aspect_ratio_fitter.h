#pragma once
// AspectRatioFitter: sizes its rectangle to a width-to-height ratio, centred in its parent, when
// enabled and after every frame's updates, so it follows the parent through any change of size.
//
//   FitInParent      as large as fits inside the parent: all of it shows, with room on two sides.
//   EnvelopeParent   as small as covers the parent: it fills the parent, overhanging two sides
//                    (a background that must not be stretched).
//   None             leaves the rectangle as it is.

#include "engine/core/component.h"
#include "engine/core/serial.h"

namespace engine {

class AspectRatioFitter : public Component {
    ENGINE_COMPONENT(AspectRatioFitter, "engine.AspectRatioFitter", Component)
public:
    enum class AspectMode { None, FitInParent, EnvelopeParent };

    static void Reflect(TypeBuilder<AspectRatioFitter>& t);

    AspectMode aspectMode = AspectMode::None;
    // Width over height; 0 or less leaves the rectangle as it is.
    float aspectRatio = 1.0f;

    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::AspectRatioFitter::AspectMode,
                  {engine::AspectRatioFitter::AspectMode::None, "None"},
                  {engine::AspectRatioFitter::AspectMode::FitInParent, "FitInParent"},
                  {engine::AspectRatioFitter::AspectMode::EnvelopeParent, "EnvelopeParent"})
