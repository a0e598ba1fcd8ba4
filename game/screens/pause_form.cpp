/*
 * Leaves the pause form for the cover scene or quits the game. Battle::pauseUpdate is static, so
 * setting it before the scene load outlasts this form.
 */
#include "game/screens/pause_form.h"

#include "engine/core/application.h"
#include "framework/ui/ui_manager.h"
#include "game/play/battle.h"

namespace Game {

void PauseForm::Reflect(engine::TypeBuilder<PauseForm>& t) {
    t.Method("ToMainScene", &PauseForm::ToMainScene).Method("ExitGame", &PauseForm::ExitGame);
}

void PauseForm::ToMainScene() {
    Battle::pauseUpdate = true;
    TOOLS::UIManager::GetInstance().LoadScene("CoverScene");
}

void PauseForm::ExitGame() {
    engine::Application::Quit();
}

ENGINE_REGISTER_TYPE(Game::PauseForm)

} // namespace Game
