#include "platform/skeleton/skeleton_state_text.h"

#include <string>

namespace platform::skeleton {

void SkeletonStateText::Reflect(engine::TypeBuilder<SkeletonStateText>& t) {
    t.Field("skeleton", &SkeletonStateText::skeleton).Field("label", &SkeletonStateText::label);
}

void SkeletonStateText::LateUpdate() {
    SkeletonGraphic* graphic = skeleton.Lock();
    engine::Text* text = label.Lock();
    if (graphic == nullptr || text == nullptr) {
        return;
    }
    const std::shared_ptr<const TrackEntry> entry = graphic->animationState().GetCurrent(0);
    if (!entry) {
        text->text = "nothing playing";
    } else if (entry->loop) {
        text->text = entry->animationName + "\nlooping, " + std::to_string(entry->completions) + " loops";
    } else {
        text->text = entry->animationName + (entry->completions > 0 ? "\nended" : "\nplaying once");
    }
}

ENGINE_REGISTER_TYPE(platform::skeleton::SkeletonStateText)

} // namespace platform::skeleton
