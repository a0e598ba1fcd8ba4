#pragma once
// Shows what a skeleton plays on track 0 in a text, each frame: the stand-in draws no skeleton, so
// this is how a scene shows its state: the animation's name, then "once: 1.2/2.0 s", "ended"
// or "looping: 0.4/1.0 s".

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "platform/skeleton/skeleton_graphic.h"

namespace platform::skeleton {

class SkeletonStateText : public engine::Component {
    ENGINE_COMPONENT(SkeletonStateText, "Platform.SkeletonStateText", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<SkeletonStateText>& t);

    engine::Ref<SkeletonGraphic> skeleton;
    engine::Ref<engine::Text> label;

protected:
    // After every Update, so the text shows the state the frame ends with.
    void LateUpdate() override;
};

} // namespace platform::skeleton
