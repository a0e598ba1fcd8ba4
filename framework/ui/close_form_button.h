#pragma once
// Makes the button on the same object close a form.

#include "engine/core/component.h"
#include "framework/ui/base_ui_form.h"

namespace TOOLS {

class CloseFormButton : public engine::Component {
    ENGINE_COMPONENT(CloseFormButton, "TOOLS.CloseFormButton", engine::Component)
public:
    CloseFormButton() = default;
    static void Reflect(engine::TypeBuilder<CloseFormButton>& t);

    engine::Ref<BaseUIForm> form;

protected:
    void Awake() override;

private:
    // The form stays registered until it is destroyed.
    void CloseForm();
};

} // namespace TOOLS
