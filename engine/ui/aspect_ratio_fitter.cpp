#include "engine/ui/aspect_ratio_fitter.h"

#include "engine/core/game_object.h"

#include <algorithm>

namespace engine {

void AspectRatioFitter::Reflect(TypeBuilder<AspectRatioFitter>& t) {
    t.Field("aspectMode", &AspectRatioFitter::aspectMode)
        .Field("aspectRatio", &AspectRatioFitter::aspectRatio);
}

void AspectRatioFitter::Fit() {
    RectTransform* rect = gameObject().rectTransform();
    if (rect == nullptr || aspectMode == AspectMode::None || !(aspectRatio > 0.0f)) {
        return;
    }
    const Rect parent = rect->ParentRect();
    if (!(parent.width > 0.0f) || !(parent.height > 0.0f)) {
        return;
    }
    const bool widerThanParent = aspectRatio > parent.width / parent.height;
    // Fitting keeps the side that would overflow; enveloping keeps the one that would fall short.
    const bool keepWidth = widerThanParent == (aspectMode == AspectMode::FitInParent);
    const Vec2 size = keepWidth ? Vec2{parent.width, parent.width / aspectRatio}
                                : Vec2{parent.height * aspectRatio, parent.height};
    rect->anchorMin = {0.5f, 0.5f};
    rect->anchorMax = {0.5f, 0.5f};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = size;
    rect->SetAnchoredPosition({0.0f, 0.0f});
}

} // namespace engine
