#include "engine/ui/selectable.h"

#include "engine/ui/focus.h"

namespace engine {

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable)
        .Field("focusRingRoundness", &Selectable::focusRingRoundness);
}

void Selectable::OnPointerDown(PointerEventData&) {
    pressed_ = IsInteractable();
    if (pressed_) {
        Focus::Set(this);
    }
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}

} // namespace engine
