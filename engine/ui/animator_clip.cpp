#include "engine/ui/animator_clip.h"

#include "engine/core/json_number.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The first key after `time`; the one before it exists since time > the first key's.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // The divisor is above zero because the search put `time` at or after a's time and strictly
    // before b's. Keys at 0 and 0.5 sampled at 0.125 give u = 0.25.
    float u = (time - a.time) / (b.time - a.time);
    switch (interpolation) {
    case CurveInterpolation::Constant:
        return a.value;
    case CurveInterpolation::Smooth:
        // Keeps 0 and 1 in place with zero slope at both; u = 0.25 becomes 0.0625 * 2.5 = 0.15625.
        u = u * u * (3 - 2 * u);
        break;
    case CurveInterpolation::Linear:
        break;
    }
    return a.value + (b.value - a.value) * u;
}

void AnimationCurve::Reflect(StructBuilder<AnimationCurve>& s) {
    s.Field("path", &AnimationCurve::path)
        .Field("property", &AnimationCurve::property)
        .Field("interpolation", &AnimationCurve::interpolation)
        .Field("keys", &AnimationCurve::keys);
}

void AnimationClipData::Reflect(StructBuilder<AnimationClipData>& s) {
    s.Field("name", &AnimationClipData::name)
        .Field("length", &AnimationClipData::length)
        .Field("loop", &AnimationClipData::loop)
        .Field("curves", &AnimationClipData::curves);
}

namespace {

// The sort is stable, so keys that share a time keep their authored order. Between other keys such
// a pair makes a jump: at that exact time Evaluate starts from the later one.
AnimationClipData Sorted(AnimationClipData data) {
    for (AnimationCurve& curve : data.curves) {
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    }
    return data;
}

// Takes back() as a curve's latest key, so the data must already be sorted. Without keys the
// length is 0.
float LengthOf(const AnimationClipData& data) {
    if (data.length > 0) {
        return data.length;
    }
    float last = 0;
    for (const AnimationCurve& curve : data.curves) {
        if (!curve.keys.empty()) {
            last = std::max(last, curve.keys.back().time);
        }
    }
    return last;
}

} // namespace

// The base copies the name before `data` is moved from, and data_ is declared before length_, so
// LengthOf sees the sorted keys. Reordering those two members would break this.
AnimationClip::AnimationClip(AnimationClipData data)
    : Asset(data.name), data_(Sorted(std::move(data))), length_(LengthOf(data_)) {
}

void Serial<Keyframe>::Read(const Json& json, Keyframe& out, ReadContext&) {
    if (json.is_array()) {
        out = {ReadJsonNumber<float>(json.at(0)), ReadJsonNumber<float>(json.at(1))};
        return;
    }
    out = {ReadJsonNumber<float>(json.at("time")), ReadJsonNumber<float>(json.at("value"))};
}

Json Serial<Keyframe>::Write(const Keyframe& value, WriteContext&) {
    return Json::array({value.time, value.value});
}

void Serial<std::shared_ptr<AnimationClip>>::Read(const Json& json, std::shared_ptr<AnimationClip>& out,
                                                  ReadContext& context) {
    if (json.is_null()) {
        out.reset();
        return;
    }
    if (json.is_object()) {
        AnimationClipData data;
        Serial<AnimationClipData>::Read(json, data, context);
        out = std::make_shared<AnimationClip>(std::move(data));
        return;
    }
    const std::string name = json.get<std::string>();
    std::shared_ptr<Asset> asset =
        context.resolveAsset ? context.resolveAsset(typeid(AnimationClip), name) : nullptr;
    // A missing resolver, an unknown name and an asset of another type all end as null here and
    // reach the throw.
    out = std::dynamic_pointer_cast<AnimationClip>(asset);
    if (!out) {
        throw std::invalid_argument("animation clip not found: \"" + name + "\"");
    }
}

Json Serial<std::shared_ptr<AnimationClip>>::Write(const std::shared_ptr<AnimationClip>& value,
                                                   WriteContext& context) {
    if (!value) {
        return nullptr;
    }
    // Writes the settled length, so a clip authored with length 0 and a last key at 0.3 comes out
    // with 0.3. A clip that was read by name is written inline too.
    AnimationClipData data{
        .name = value->Name(), .length = value->length(), .loop = value->loop(), .curves = value->curves()};
    return Serial<AnimationClipData>::Write(data, context);
}

} // namespace engine
