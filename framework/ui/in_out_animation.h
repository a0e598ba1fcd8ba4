#pragma once
// Plays a form's entry animation when it first runs and its exit animation on Play(true), and
// fires the matching event once the clip has had time to end. The object needs an Animator with
// states named like the clips.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/animator.h"
#include "engine/ui/animator_clip.h"

#include <memory>

namespace TOOLS {

class InOutAnimation : public engine::Component {
    ENGINE_COMPONENT(InOutAnimation, "TOOLS.InOutAnimation", engine::Component)
public:
    InOutAnimation() = default;
    static void Reflect(engine::TypeBuilder<InOutAnimation>& t);

    // Either may be empty.
    std::shared_ptr<engine::AnimationClip> inAni;
    std::shared_ptr<engine::AnimationClip> outAni;
    engine::Event<> inEvent;
    engine::Event<> outEvent;

    // Starts the out- (or in-) animation and returns the seconds until it ends; an empty clip
    // plays nothing and reports 0.02, so that a closing form still waits a moment.
    float Play(bool isOutAni = true);

    static constexpr float kEmptyClipSeconds = 0.02f;

protected:
    void Awake() override;
    void Start() override;

private:
    void RunInEvent();
    void RunOutEvent();

    engine::Ref<engine::Animator> animator;
};

} // namespace TOOLS
