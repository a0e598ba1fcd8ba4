#include "game/screens/setting_switch.h"

#include "engine/core/log.h"
#include "game/state/game_manager.h"

namespace Game {

void SettingSwitch::Reflect(engine::TypeBuilder<SettingSwitch>& t) {
    t.Field("check", &SettingSwitch::check)
        .Field("setting", &SettingSwitch::setting)
        .Method("Toggle", &SettingSwitch::Toggle);
}

bool* SettingSwitch::Flag(Progress* progress) const {
    if (progress == nullptr) {
        return nullptr;
    }
    if (setting == "keepShowingHints") {
        return &progress->keepShowingHints;
    }
    if (setting == "randomStateDeals") {
        return &progress->randomStateDeals;
    }
    engine::Log::Error("SettingSwitch: no setting \"" + setting + "\"");
    return nullptr;
}

void SettingSwitch::Toggle() {
    GameManager& manager = GameManager::GetInstance();
    if (bool* flag = Flag(manager.GetProgress())) {
        *flag = !*flag;
        manager.SaveProgress();
    }
    ShowState();
}

void SettingSwitch::ShowState() {
    const bool* flag = Flag(GameManager::GetInstance().GetProgress());
    if (engine::GameObject* mark = check.Lock()) {
        mark->SetActive(flag != nullptr && *flag);
    }
}

} // namespace Game
