#pragma once
// Lets a skeleton play its starting animation once and then loop another: at the first completion
// of any animation, track 0 switches to `loopAnimation`, looping. Needs a skeleton on its object
// (added in Awake when missing). A skeleton whose starting animation loops is left alone.

#include "engine/core/component.h"
#include "platform/skeleton/skeleton_graphic.h"

#include <string>

namespace TOOLS {

class SpineStateToLoop : public engine::Component {
    ENGINE_COMPONENT(SpineStateToLoop, "TOOLS.SpineStateToLoop", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<SpineStateToLoop>& t);

    std::string loopAnimation;

protected:
    // Adds the skeleton this component needs, if the object has none.
    void Awake() override;
    // Takes the skeleton and subscribes to its completions, for good.
    void Start() override;

private:
    void OnComplete();

    engine::Ref<platform::skeleton::SkeletonGraphic> skeleton;
};

} // namespace TOOLS
