#pragma once
// Applies the anchor and pivot presets of rect_preset_math.h to a UI rectangle, and sets its
// anchored position. Each operation writes only what it names; out-of-range presets change nothing.

#include "engine/core/transform.h"
#include "framework/adapt/rect_preset_math.h"

namespace TOOLS {

class RectTransformExtend {
public:
    RectTransformExtend() = delete;

    using AnchorsType = TOOLS::AnchorsType;
    using PivotType = TOOLS::PivotType;

    // The minimum anchor first, then the maximum.
    static void SetAnchors(engine::RectTransform& rt, AnchorsType tp);
    static void SetPivot(engine::RectTransform& rt, PivotType tp);
    static void SetAnchoredPosition(engine::RectTransform& rt, float x, float y);
};

} // namespace TOOLS
