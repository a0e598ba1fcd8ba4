#include "framework/widgets/gesture_event_label.h"

namespace TOOLS {

void GestureEventLabel::Reflect(engine::TypeBuilder<GestureEventLabel>& t) {
    t.Field("label", &GestureEventLabel::label)
        .Field("prefix", &GestureEventLabel::prefix)
        .Method("ShowGesture", &GestureEventLabel::ShowGesture);
}

void GestureEventLabel::ShowGesture(GestureType gesture) {
    // Without a live label the gesture is dropped silently.
    if (engine::Text* text = label.Lock()) {
        text->text = prefix + std::string(engine::EnumName(gesture));
    }
}

} // namespace TOOLS
