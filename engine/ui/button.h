#pragma once
// Button: raises onClick when the player taps it (press and release on it, see event_system.h)
// while it is interactable. onClick's listeners come from scene data or from code.

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Button, "engine.Button", Selectable)
public:
    static void Reflect(TypeBuilder<Button>& t);

    Event<> onClick;

    // What a tap does: raises onClick if the button is interactable.
    void Click();
    void Submit() override { Click(); }

    void OnPointerClick(PointerEventData& data) override;
};

} // namespace engine
