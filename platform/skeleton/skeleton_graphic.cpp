#include "platform/skeleton/skeleton_graphic.h"

#include "engine/core/time.h"

namespace platform::skeleton {

void SkeletonGraphic::Reflect(engine::TypeBuilder<SkeletonGraphic>& t) {
    t.Field("animations", &SkeletonGraphic::animations);
    t.Field("startingAnimation", &SkeletonGraphic::startingAnimation);
    t.Field("startingLoop", &SkeletonGraphic::startingLoop);
}

void SkeletonGraphic::Awake() {
    // The data goes in first: SetSkeletonData clears the tracks, and SetAnimation finds only names
    // already in the data.
    state_.SetSkeletonData(animations);
    if (!startingAnimation.empty()) {
        state_.SetAnimation(0, startingAnimation, startingLoop);
    }
}

void SkeletonGraphic::Update() {
    state_.Update(engine::Time::deltaTime());
}

} // namespace platform::skeleton
