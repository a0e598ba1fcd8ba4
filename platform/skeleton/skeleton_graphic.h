#pragma once
// The skeletal animation stand-in's user-interface skeleton: it holds the skeleton's animations
// (name and length, from scene data), plays its starting animation on track 0 and advances its
// animation state each frame. Nothing is drawn.

#include "engine/core/component.h"
#include "platform/skeleton/animation_state.h"

#include <string>
#include <vector>

namespace platform::skeleton {

class SkeletonGraphic : public engine::Component {
    ENGINE_COMPONENT(SkeletonGraphic, "Platform.SkeletonGraphic", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<SkeletonGraphic>& t);

    // The skeleton's data: every animation it can play.
    std::vector<AnimationLength> animations;
    // Played on track 0 from Awake on; none when empty.
    std::string startingAnimation;
    bool startingLoop = false;

    // Ready from Awake on, so that other components can subscribe in their Awake or Start.
    AnimationState& animationState() { return state_; }

protected:
    // Builds the state from the data and sets the starting animation.
    void Awake() override;
    // Advances the state by the frame's delta; completions are told from here.
    void Update() override;

private:
    AnimationState state_;
};

} // namespace platform::skeleton
