#pragma once
// Animation clips: a name, a length and curves, each driving one property of the animated object
// or of a descendant (by path) over the clip's time. Animated properties: local position, local
// scale and the z rotation per axis, and alpha (a CanvasGroup's alpha where the object has one,
// otherwise its Graphic's colour alpha).
//
// In scene data a clip is written inline,
//   {"name": "FormIn", "length": 0.3, "loop": false,
//    "curves": [{"path": "", "property": "localScale.x", "interpolation": "Smooth",
//                "keys": [[0, 0.8], [0.3, 1]]}]}
// or named, for a clip asset that the asset system resolves.

#include "engine/core/asset.h"
#include "engine/core/serial.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
};

enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    LocalRotationZ,
    Alpha,
};

// Linear: straight between keys. Constant: holds each key until the next. Smooth: eases out of
// and into every key (flat tangents).
enum class CurveInterpolation { Linear, Constant, Smooth };

struct AnimationCurve {
    // A descendant's path below the animated object ("Panel/Title"); empty for the object itself.
    std::string path{};
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    // In time order.
    std::vector<Keyframe> keys{};

    // Before the first key its value, after the last key that one's; 0 without keys.
    float Evaluate(float time) const;
    static void Reflect(StructBuilder<AnimationCurve>& s);
};

struct AnimationClipData {
    std::string name{};
    // Seconds; 0 or less takes the time of the last key.
    float length = 0;
    bool loop = false;
    std::vector<AnimationCurve> curves{};
    static void Reflect(StructBuilder<AnimationClipData>& s);
};

class AnimationClip : public Asset {
public:
    explicit AnimationClip(AnimationClipData data);

    float length() const { return length_; }
    bool loop() const { return data_.loop; }
    const std::vector<AnimationCurve>& curves() const { return data_.curves; }

private:
    AnimationClipData data_;
    float length_;
};

template <> struct Serial<Keyframe> {
    // [time, value] or {"time": t, "value": v}.
    static void Read(const Json& json, Keyframe& out, ReadContext& context);
    static Json Write(const Keyframe& value, WriteContext& context);
};

// Inline clip data, or the name of a clip asset.
template <> struct Serial<std::shared_ptr<AnimationClip>> {
    static void Read(const Json& json, std::shared_ptr<AnimationClip>& out, ReadContext& context);
    static Json Write(const std::shared_ptr<AnimationClip>& value, WriteContext& context);
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::AnimatedProperty, {engine::AnimatedProperty::LocalPositionX, "localPosition.x"},
                  {engine::AnimatedProperty::LocalPositionY, "localPosition.y"},
                  {engine::AnimatedProperty::LocalPositionZ, "localPosition.z"},
                  {engine::AnimatedProperty::LocalScaleX, "localScale.x"},
                  {engine::AnimatedProperty::LocalScaleY, "localScale.y"},
                  {engine::AnimatedProperty::LocalScaleZ, "localScale.z"},
                  {engine::AnimatedProperty::LocalRotationZ, "localEulerAngles.z"},
                  {engine::AnimatedProperty::Alpha, "alpha"})
ENGINE_ENUM_NAMES(engine::CurveInterpolation, {engine::CurveInterpolation::Linear, "Linear"},
                  {engine::CurveInterpolation::Constant, "Constant"},
                  {engine::CurveInterpolation::Smooth, "Smooth"})
