#include "engine/ui/animator.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

void SetAlpha(GameObject& object, float alpha) {
    // A CanvasGroup takes precedence, and the Graphic's own alpha is then left alone. An object
    // with neither is not changed.
    if (auto* group = object.GetComponent<CanvasGroup>()) {
        group->alpha = alpha;
    } else if (auto* graphic = object.GetComponent<Graphic>()) {
        graphic->color.a = alpha;
    }
}

float& Axis(Vec3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

void Apply(Transform& target, AnimatedProperty property, float value) {
    switch (property) {
    case AnimatedProperty::LocalPositionX:
    case AnimatedProperty::LocalPositionY:
    case AnimatedProperty::LocalPositionZ: {
        // The whole vector is read and written back so that curves for the other axes keep their
        // values.
        Vec3 position = target.localPosition();
        // The offset from the X property picks the axis, so X, Y and Z must stay consecutive in
        // the enum: Y gives 1.
        Axis(position, static_cast<int>(property) - static_cast<int>(AnimatedProperty::LocalPositionX)) =
            value;
        target.SetLocalPosition(position);
        return;
    }
    case AnimatedProperty::LocalScaleX:
    case AnimatedProperty::LocalScaleY:
    case AnimatedProperty::LocalScaleZ: {
        Vec3 scale = target.localScale();
        Axis(scale, static_cast<int>(property) - static_cast<int>(AnimatedProperty::LocalScaleX)) = value;
        target.SetLocalScale(scale);
        return;
    }
    case AnimatedProperty::LocalRotationZ: {
        Vec3 euler = target.localEulerAngles();
        euler.z = value;
        target.SetLocalEulerAngles(euler);
        return;
    }
    case AnimatedProperty::Alpha:
        SetAlpha(target.gameObject(), value);
        return;
    }
}

} // namespace

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("clips", &Animator::clips)
        .Field("defaultState", &Animator::defaultState)
        .Field("speed", &Animator::speed)
        .Method("Play", &Animator::PlayState);
}

const AnimationClip* Animator::FindClip(std::string_view name) const {
    for (const auto& clip : clips) {
        if (clip && clip->Name() == name) {
            return clip.get();
        }
    }
    return nullptr;
}

bool Animator::HasState(std::string_view stateName) const {
    return FindClip(stateName) != nullptr;
}

float Animator::GetClipLength(std::string_view name) const {
    const AnimationClip* clip = FindClip(name);
    return clip ? clip->length() : 0.0f;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    std::shared_ptr<AnimationClip> found;
    for (const auto& clip : clips) {
        if (clip && clip->Name() == stateName) {
            found = clip;
            break;
        }
    }
    if (!found) {
        Log::Warning("Animator on '" + gameObject().Name() + "': no state named '" + std::string(stateName) +
                     "'");
        return;
    }
    current_ = std::move(found);
    time_ = normalizedTime * current_->length();
    startFrame_ = Time::frameCount();
    advancedAt_ = Time::timeAsDouble();
    Sample();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    if (!current_) {
        return {};
    }
    const float length = current_->length();
    return {.name = current_->Name(),
            .normalizedTime = length > 0 ? CurrentTime() / length : 1.0f,
            .length = length,
            .loop = current_->loop()};
}

void Animator::OnEnable() {
    // Enabling again keeps the current clip and its time instead of restarting the default state.
    if (!current_ && !defaultState.empty()) {
        Play(defaultState);
    }
}

void Animator::LateUpdate() {
    if (!current_) {
        return;
    }
    // A clip that has played out holds its last pose without asking for time, so a finished
    // animation leaves the screen at rest.
    if (PlayedOut()) {
        Sample();
        return;
    }
    if (startFrame_ == Time::frameCount()) {
        return;
    }
    time_ += Time::deltaTime() * speed;
    advancedAt_ = Time::timeAsDouble();
    Sample();
}

bool Animator::PlayedOut() const {
    return !current_->loop() && ((speed >= 0 && time_ >= current_->length()) || (speed < 0 && time_ <= 0));
}

float Animator::CurrentTime() const {
    if (!PlayedOut()) {
        return time_;
    }
    // The state's time goes on after the clip has played out, as if it still advanced each frame.
    return time_ + static_cast<float>(Time::timeAsDouble() - advancedAt_) * speed;
}

void Animator::Sample() const {
    const float length = current_->length();
    float clipTime = time_;
    if (current_->loop() && length > 0) {
        // fmod keeps the sign of the time, which a negative speed can take below zero: -0.5 in a
        // clip of length 2 becomes 1.5.
        clipTime = std::fmod(time_, length);
        if (clipTime < 0) {
            clipTime += length;
        }
    } else {
        // A clip that does not loop holds its end values. Looping clips of zero length come here
        // too, as fmod by zero gives NaN.
        clipTime = std::clamp(time_, 0.0f, length);
    }
    for (const AnimationCurve& curve : current_->curves()) {
        Transform* target = curve.path.empty() ? &transform() : transform().Find(curve.path);
        // A path that finds no object skips just that curve, and the others still apply.
        if (target != nullptr) {
            Apply(*target, curve.property, curve.Evaluate(clipTime));
        }
    }
}

} // namespace engine
