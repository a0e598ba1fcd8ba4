#include "framework/ui/pop_form_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "framework/ui/ui_manager.h"

namespace TOOLS {

void PopFormButton::Reflect(engine::TypeBuilder<PopFormButton>& t) {
    t.Field("formPrefab", &PopFormButton::formPrefab);
}

void PopFormButton::Awake() {
    engine::Button* button = gameObject().GetComponent<engine::Button>();
    if (button == nullptr) {
        engine::Log::Warning("PopFormButton on \"" + gameObject().Name() + "\" has no Button");
        return;
    }
    // The Ref turns a click after this component's destruction into a no-op.
    button->onClick.AddListener([self = engine::Ref<PopFormButton>(this)] {
        if (self) {
            self->PopForm();
        }
    });
}

void PopFormButton::PopForm() {
    if (formPrefab == nullptr) {
        engine::Log::Warning("PopFormButton on \"" + gameObject().Name() + "\" has no form template");
        return;
    }
    // Passing the template itself picks the overload that keeps the copy's world placement, not
    // the one that looks up a name and resets it.
    UIManager::GetInstance().PopForm(*formPrefab);
}

} // namespace TOOLS
