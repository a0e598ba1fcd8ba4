#include "framework/ui/close_form_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"

namespace TOOLS {

void CloseFormButton::Reflect(engine::TypeBuilder<CloseFormButton>& t) {
    t.Field("form", &CloseFormButton::form);
}

void CloseFormButton::Awake() {
    engine::Button* button = gameObject().GetComponent<engine::Button>();
    if (button == nullptr) {
        engine::Log::Warning("CloseFormButton on \"" + gameObject().Name() + "\" has no Button");
        return;
    }
    // Captures a Ref rather than a bare this, so a click arriving after this component is
    // destroyed does nothing.
    button->onClick.AddListener([self = engine::Ref<CloseFormButton>(this)] {
        if (self) {
            self->CloseForm();
        }
    });
}

void CloseFormButton::CloseForm() {
    // Also true when the form was set but has since been destroyed.
    if (!form) {
        engine::Log::Warning("Form is null");
        return;
    }
    form->Close();
}

} // namespace TOOLS
