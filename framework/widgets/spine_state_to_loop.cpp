#include "framework/widgets/spine_state_to_loop.h"

#include "engine/core/game_object.h"

namespace TOOLS {

using platform::skeleton::SkeletonGraphic;

void SpineStateToLoop::Reflect(engine::TypeBuilder<SpineStateToLoop>& t) {
    t.Field("loopAnimation", &SpineStateToLoop::loopAnimation);
}

void SpineStateToLoop::Awake() {
    // Done in Awake so that the component is there when Start looks it up.
    if (gameObject().GetComponent<SkeletonGraphic>() == nullptr) {
        gameObject().AddComponent<SkeletonGraphic>();
    }
}

void SpineStateToLoop::Start() {
    skeleton = engine::Ref<SkeletonGraphic>(gameObject().GetComponent<SkeletonGraphic>());
    if (!skeleton) {
        return; // the skeleton was removed after Awake
    }
    // The subscription outlives this component; the handle makes it do nothing once it is gone.
    skeleton->animationState().AddCompleteListener(
        [self = engine::Ref<SpineStateToLoop>(*this)](const platform::skeleton::TrackEntry&) {
            if (SpineStateToLoop* alive = self.Lock()) {
                alive->OnComplete();
            }
        });
}

void SpineStateToLoop::OnComplete() {
    SkeletonGraphic* graphic = skeleton.Lock();
    // The handle may have emptied since Start. A looping start animation is left to run; without
    // this test its first completion would replace it.
    if (graphic == nullptr || graphic->startingLoop) {
        return;
    }
    graphic->animationState().SetAnimation(0, loopAnimation, true);
}

} // namespace TOOLS
