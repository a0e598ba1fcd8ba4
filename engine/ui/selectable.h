#pragma once
// Base of the UI controls that players press (buttons, dropdowns): they can be switched off with
// `interactable`, and then ignore touches. A control takes the press itself, so that a scroll rect
// or another handler above it does not.

#include "engine/core/component.h"
#include "engine/ui/event_system_handlers.h"

namespace engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
    ENGINE_COMPONENT(Selectable, "engine.Selectable", Component)
public:
    static void Reflect(TypeBuilder<Selectable>& t);

    bool interactable = true;

    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    // A finger pressed on the control is still down.
    bool isPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    Selectable() = default;
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

} // namespace engine
