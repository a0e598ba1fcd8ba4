#include "engine/ui/button.h"

namespace engine {

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Field("onClick", &Button::onClick).Method("Click", &Button::Click);
}

void Button::Click() {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

void Button::OnPointerClick(PointerEventData&) {
    Click();
}

} // namespace engine
