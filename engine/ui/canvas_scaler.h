#pragma once
// CanvasScaler: the scale factor of the screen-space canvas on the same object.
//
//   ConstantPixelSize     scaleFactor as set.
//   ScaleWithScreenSize   from the screen against referenceResolution:
//                         MatchWidthOrHeight blends the width and height ratios logarithmically,
//                         2^lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight), so that
//                         0 fits the reference width, 1 the reference height;
//                         Expand takes the smaller ratio (the whole reference stays visible),
//                         Shrink the larger one (the reference fills the screen).
//   ConstantPhysicalSize  screen dots per inch (fallbackScreenDPI when unknown) over the
//                         physical unit's dots per inch: one canvas unit is one physical unit.
//
// The canvas reads the factor whenever it updates, so fields changed at run time (a screen
// adapter setting matchWidthOrHeight on creation) take effect before the next frame is drawn.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class CanvasScaler : public Component {
    ENGINE_COMPONENT(CanvasScaler, "engine.CanvasScaler", Component)
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
    enum class Unit { Centimeters, Millimeters, Inches, Points, Picas };

    static void Reflect(TypeBuilder<CanvasScaler>& t);

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    // Sprite pixels per canvas unit for sprites of 100 pixels per unit.
    float referencePixelsPerUnit = 100.0f;
    Vec2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    Unit physicalUnit = Unit::Points;
    float fallbackScreenDPI = 96.0f;

    // The factor for a screen of this size and density (dpi 0 = unknown); always above zero.
    float ScaleFactorFor(float screenWidth, float screenHeight, float dpi) const;
    // For the current screen.
    float CurrentScaleFactor() const;

protected:
    // The canvas takes the factor at once, so layout read on creation already sees it.
    void OnEnable() override;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::CanvasScaler::ScaleMode,
                  {engine::CanvasScaler::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                  {engine::CanvasScaler::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"},
                  {engine::CanvasScaler::ScaleMode::ConstantPhysicalSize, "ConstantPhysicalSize"})
ENGINE_ENUM_NAMES(engine::CanvasScaler::ScreenMatchMode,
                  {engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
                  {engine::CanvasScaler::ScreenMatchMode::Expand, "Expand"},
                  {engine::CanvasScaler::ScreenMatchMode::Shrink, "Shrink"})
ENGINE_ENUM_NAMES(engine::CanvasScaler::Unit, {engine::CanvasScaler::Unit::Centimeters, "Centimeters"},
                  {engine::CanvasScaler::Unit::Millimeters, "Millimeters"},
                  {engine::CanvasScaler::Unit::Inches, "Inches"},
                  {engine::CanvasScaler::Unit::Points, "Points"},
                  {engine::CanvasScaler::Unit::Picas, "Picas"})
