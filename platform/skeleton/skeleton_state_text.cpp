#include "platform/skeleton/skeleton_state_text.h"

#include <cmath>
#include <cstdio>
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
        return;
    }
    // Looping entries count completions too, so only a one-shot entry with a completion has ended.
    if (!entry->loop && entry->completions > 0) {
        text->text = entry->animationName + "\nended";
        return;
    }
    const double length = entry->animationEnd;
    // trackTime keeps growing across loops, so 2.4 s of a 1.0 s loop shows as 0.4. The length test
    // avoids fmod by zero, which gives NaN.
    const double played =
        entry->loop && length > 0.0 ? std::fmod(entry->trackTime, length) : entry->trackTime;
    char time[64];
    std::snprintf(time, sizeof time, "%.1f/%.1f s", played, length);
    text->text = entry->animationName + (entry->loop ? "\nlooping: " : "\nonce: ") + time;
}

} // namespace platform::skeleton
