#pragma once
// Shows the last gesture a recogniser raised in a text: bind the recogniser's four events to
// ShowGesture in scene data.

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "framework/widgets/gesture_event.h"

#include <string>

namespace TOOLS {

class GestureEventLabel : public engine::Component {
    ENGINE_COMPONENT(GestureEventLabel, "TOOLS.GestureEventLabel", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<GestureEventLabel>& t);

    engine::Ref<engine::Text> label;
    std::string prefix; // written before the gesture's name

    void ShowGesture(GestureType gesture);
};

} // namespace TOOLS
