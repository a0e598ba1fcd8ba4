#include "game/screens/pause_form.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "framework/ui/ui_manager.h"
#include "game/play/battle.h"

namespace Game {

void PauseForm::Reflect(engine::TypeBuilder<PauseForm>& t) {
    t.Field("quitButton", &PauseForm::quitButton)
        .Method("ToMainScene", &PauseForm::ToMainScene)
        .Method("ExitGame", &PauseForm::ExitGame);
}

void PauseForm::Awake() {
    if (!engine::Application::canQuit()) {
        HideQuitButton();
    }
}

void PauseForm::ToMainScene() {
    Battle::pauseUpdate = true;
    TOOLS::UIManager::GetInstance().LoadScene("CoverScene");
}

void PauseForm::ExitGame() {
    engine::Application::Quit();
}

void PauseForm::HideQuitButton() const {
    engine::RectTransform* quit = quitButton.Lock();
    auto* panel = quit != nullptr ? dynamic_cast<engine::RectTransform*>(quit->parent()) : nullptr;
    if (panel == nullptr) {
        return;
    }
    quit->gameObject().SetActive(false);
    const std::size_t index = quit->GetSiblingIndex();
    auto* above = index > 0 ? dynamic_cast<engine::RectTransform*>(&panel->GetChild(index - 1)) : nullptr;
    if (above == nullptr) {
        return;
    }
    // The panel loses the button's row (its distance from the control above it): what was placed
    // above it from the panel's centre moves down half a row and what was below it up half a row,
    // so that both keep their places against the panel's edges and the gap closes.
    const float quitY = quit->anchoredPosition().y;
    const float row = above->anchoredPosition().y - quitY;
    panel->sizeDelta.y -= row;
    for (engine::Transform* child : panel->children()) {
        auto* placed = dynamic_cast<engine::RectTransform*>(child);
        if (placed != nullptr && placed != quit && placed->anchorMin.y == 0.5f &&
            placed->anchorMax.y == 0.5f) {
            const float shift = placed->anchoredPosition().y > quitY ? -row / 2.0f : row / 2.0f;
            placed->SetAnchoredPosition(placed->anchoredPosition() + engine::Vec2{0.0f, shift});
        }
    }
}

} // namespace Game
