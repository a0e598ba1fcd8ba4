/*
 * Keeps a press flag that is set only if the control is interactable when touched, and cleared on
 * release.
 */
#include "engine/ui/selectable.h"

namespace engine {

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable);
}

void Selectable::OnPointerDown(PointerEventData&) {
    pressed_ = IsInteractable();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}

} // namespace engine

ENGINE_REGISTER_TYPE(engine::Selectable)
