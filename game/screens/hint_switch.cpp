#include "game/screens/hint_switch.h"

#include "game/state/game_manager.h"

namespace Game {

void HintSwitch::Reflect(engine::TypeBuilder<HintSwitch>& t) {
    t.Field("check", &HintSwitch::check).Method("Toggle", &HintSwitch::Toggle);
}

bool HintSwitch::IsOn() {
    const Progress* progress = GameManager::GetInstance().GetProgress();
    return progress != nullptr && progress->keepShowingHints;
}

void HintSwitch::Toggle() {
    GameManager& manager = GameManager::GetInstance();
    Progress* progress = manager.GetProgress();
    if (progress == nullptr) {
        return;
    }
    progress->keepShowingHints = !progress->keepShowingHints;
    manager.SaveProgress();
    ShowState();
}

void HintSwitch::ShowState() {
    if (engine::GameObject* mark = check.Lock()) {
        mark->SetActive(IsOn());
    }
}

ENGINE_REGISTER_TYPE(Game::HintSwitch)

} // namespace Game
