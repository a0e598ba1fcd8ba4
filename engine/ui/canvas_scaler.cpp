#include "engine/ui/canvas_scaler.h"

#include "engine/core/game_object.h"
#include "engine/scene2d/screen.h"
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Dots per inch of each physical unit: how many of them make an inch.
float UnitsPerInch(CanvasScaler::Unit unit) {
    switch (unit) {
    case CanvasScaler::Unit::Centimeters:
        return 2.54f;
    case CanvasScaler::Unit::Millimeters:
        return 25.4f;
    case CanvasScaler::Unit::Inches:
        return 1.0f;
    case CanvasScaler::Unit::Points:
        return 72.0f;
    case CanvasScaler::Unit::Picas:
        return 6.0f;
    }
    // Reached only by a value outside the enum, which then counts as points.
    return 72.0f;
}

// A reference dimension of zero or less would make the ratio meaningless; it counts as one.
float Ratio(float screen, float reference) {
    // The screen side is floored too, so a window of zero size still gives log2 a positive number.
    return std::max(screen, 1.0f) / std::max(reference, 1.0f);
}

} // namespace

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("physicalUnit", &CanvasScaler::physicalUnit)
        .Field("fallbackScreenDPI", &CanvasScaler::fallbackScreenDPI);
}

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight, float dpi) const {
    constexpr float kSmallestScale = 1e-4f;
    float scale = scaleFactor;
    switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
        break;
    case ScaleMode::ScaleWithScreenSize: {
        const float widthRatio = Ratio(screenWidth, referenceResolution.x);
        const float heightRatio = Ratio(screenHeight, referenceResolution.y);
        switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // Blending logarithms lets opposite ratios cancel out: 2 and 0.5 at match 0.5 give 2^0
            // = 1, where a plain average would give 1.25.
            scale = std::exp2(std::lerp(std::log2(widthRatio), std::log2(heightRatio), match));
            break;
        }
        case ScreenMatchMode::Expand:
            scale = std::min(widthRatio, heightRatio);
            break;
        case ScreenMatchMode::Shrink:
            scale = std::max(widthRatio, heightRatio);
            break;
        }
        break;
    }
    case ScaleMode::ConstantPhysicalSize: {
        const float screenDpi = dpi > 0.0f ? dpi : fallbackScreenDPI;
        // At 96 dpi a point is 96 / 72 = 1.333 pixels and an inch is 96.
        scale = screenDpi / UnitsPerInch(physicalUnit);
        break;
    }
    }
    // Applies to every mode: a scaleFactor field of 0 or less becomes 0.0001, and NaN or infinity
    // becomes 1.
    return std::isfinite(scale) ? std::max(scale, kSmallestScale) : 1.0f;
}

float CanvasScaler::CurrentScaleFactor() const {
    return ScaleFactorFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()),
                          Screen::dpi());
}

void CanvasScaler::OnEnable() {
    // An object without a canvas needs no update, and UpdateScreenRect itself passes over nested
    // and world-space canvases.
    if (Canvas* canvas = gameObject().GetComponent<Canvas>()) {
        canvas->UpdateScreenRect();
    }
}

} // namespace engine
