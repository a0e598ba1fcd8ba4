#pragma once
// Base of the UI controls that players press (buttons, dropdowns): they can be switched off with
// `interactable`, and then ignore touches. A control takes the press itself, so that a scroll rect
// or another handler above it does not. A press on it gives it the keyboard focus (focus.h), which
// presses it with Enter or Space and gives it the arrow keys.

#include "engine/core/component.h"
#include "engine/ui/event_system_handlers.h"

namespace engine {

enum class MoveDirection { Up, Down, Left, Right };

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
    ENGINE_COMPONENT(Selectable, "engine.Selectable", Component)
public:
    static void Reflect(TypeBuilder<Selectable>& t);

    bool interactable = true;
    // The focus ring's corners: 1 rounds the ends of the shorter side fully (a pill, a circle), 0
    // leaves them square.
    float focusRingRoundness = 1.0f;

    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    // A finger pressed on the control is still down.
    bool isPressed() const { return pressed_; }

    // Enter or Space with the focus on the control: what a tap on it does.
    virtual void Submit() {}
    // An arrow key with the focus on the control; true when the control used it.
    virtual bool Navigate(MoveDirection) { return false; }
    // The control takes typed text while it has the focus (a text field): Space types a space
    // instead of pressing it.
    virtual bool TakesTyping() const { return false; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    Selectable() = default;
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

} // namespace engine
