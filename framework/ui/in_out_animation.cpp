#include "framework/ui/in_out_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace TOOLS {

void InOutAnimation::Reflect(engine::TypeBuilder<InOutAnimation>& t) {
    t.Field("inAni", &InOutAnimation::inAni);
    t.Field("outAni", &InOutAnimation::outAni);
    t.Field("inEvent", &InOutAnimation::inEvent);
    t.Field("outEvent", &InOutAnimation::outEvent);
    // Play schedules both event methods by these names, so they must stay the same in both places.
    t.Method("RunInEvent", &InOutAnimation::RunInEvent);
    t.Method("RunOutEvent", &InOutAnimation::RunOutEvent);
}

void InOutAnimation::Awake() {
    animator = gameObject().GetComponent<engine::Animator>();
}

void InOutAnimation::Start() {
    Play(false);
}

float InOutAnimation::Play(bool isOutAni) {
    const std::shared_ptr<engine::AnimationClip>& clip = isOutAni ? outAni : inAni;
    if (clip == nullptr) {
        return kEmptyClipSeconds;
    }
    if (animator) {
        animator->Play(clip->Name());
    } else {
        // Not fatal: the event still fires and the length is still returned, so a closing form
        // finishes normally.
        engine::Log::Error("InOutAnimation on \"" + gameObject().Name() + "\" has a clip but no Animator");
    }
    Invoke(isOutAni ? "RunOutEvent" : "RunInEvent", clip->length());
    return clip->length();
}

void InOutAnimation::RunInEvent() {
    inEvent.Invoke();
}

void InOutAnimation::RunOutEvent() {
    outEvent.Invoke();
}

} // namespace TOOLS
