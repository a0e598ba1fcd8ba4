#pragma once
// The pause form: a pop-up form, so the board and the clock hold while it is open.

#include "framework/ui/base_ui_form.h"

namespace Game {

class PauseForm : public TOOLS::BaseUIForm {
    ENGINE_COMPONENT(PauseForm, "Game.PauseForm", TOOLS::BaseUIForm)
public:
    static void Reflect(engine::TypeBuilder<PauseForm>& t);

    void ToMainScene();
    void ExitGame();
};

} // namespace Game
