#pragma once
// The pause form: a pop-up form, so the board and the clock hold while it is open. Where the
// application cannot quit (a page), it shows no Quit button, and its panel closes the gap.

#include "engine/core/transform.h"
#include "framework/ui/base_ui_form.h"

namespace Game {

class PauseForm : public TOOLS::BaseUIForm {
    ENGINE_COMPONENT(PauseForm, "Game.PauseForm", TOOLS::BaseUIForm)
public:
    static void Reflect(engine::TypeBuilder<PauseForm>& t);

    // Set in the form: a button of the column of controls in its panel.
    engine::Ref<engine::RectTransform> quitButton;

    void ToMainScene();
    void ExitGame();

protected:
    void Awake() override;

private:
    void HideQuitButton() const;
};

} // namespace Game
