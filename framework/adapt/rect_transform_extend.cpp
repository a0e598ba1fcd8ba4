/*
 * Resolves a preset to coordinates before touching the rectangle, so both anchors change or
 * neither does; the anchored position goes through the rectangle's own setter.
 */
#include "framework/adapt/rect_transform_extend.h"

namespace TOOLS {

void RectTransformExtend::SetAnchors(engine::RectTransform& rt, AnchorsType tp) {
    if (const auto preset = AnchorPresetFor(tp)) {
        rt.anchorMin = preset->min;
        rt.anchorMax = preset->max;
    }
}

void RectTransformExtend::SetPivot(engine::RectTransform& rt, PivotType tp) {
    if (const auto pivot = PivotPresetFor(tp)) {
        rt.pivot = *pivot;
    }
}

void RectTransformExtend::SetAnchoredPosition(engine::RectTransform& rt, float x, float y) {
    rt.SetAnchoredPosition({x, y});
}

} // namespace TOOLS
