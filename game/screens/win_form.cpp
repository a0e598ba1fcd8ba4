#include "game/screens/win_form.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "framework/ads/ad_manager.h"
#include "framework/audio/audio_manager.h"
#include "framework/ui/ui_manager.h"
#include "game/play/battle.h"
#include "game/play/clock_text.h"
#include "game/screens/best_time_text.h"
#include "game/state/game_manager.h"

namespace Game {

void WinForm::Reflect(engine::TypeBuilder<WinForm>& t) {
    t.Field("delayTime", &WinForm::delayTime)
        .Field("adShowWinTimesList", &WinForm::adShowWinTimesList)
        .Field("timeLb", &WinForm::timeLb)
        .Field("bestTimeLb", &WinForm::bestTimeLb)
        .Field("movesLb", &WinForm::movesLb)
        .Field("fewestMovesLb", &WinForm::fewestMovesLb)
        .Field("newBest", &WinForm::newBest)
        .Field("hintedNote", &WinForm::hintedNote)
        .Field("newBestSoundName", &WinForm::newBestSoundName)
        .Method("ToMenu", &WinForm::ToMenu)
        .Method("ToNextLevel", &WinForm::ToNextLevel)
        .Method("JumpToCoverScene", &WinForm::JumpToCoverScene)
        .Method("JumpToBattleScene", &WinForm::JumpToBattleScene);
}

void WinForm::Start() {
    BaseUIForm::Start();
    if (engine::Text* label = timeLb.Lock()) {
        label->text = ClockText(Battle::gameTime);
    }
    if (engine::Text* label = bestTimeLb.Lock()) {
        label->text = BestTimeOf(Battle::rank);
    }
    if (engine::Text* label = movesLb.Lock()) {
        label->text = std::to_string(Battle::lastWin.moves);
    }
    if (engine::Text* label = fewestMovesLb.Lock()) {
        label->text = FewestMovesOf(Battle::rank);
    }
    const bool record = Battle::lastWin.newBestTime || Battle::lastWin.newFewestMoves;
    if (engine::GameObject* banner = newBest.Lock()) {
        banner->SetActive(record);
    }
    if (engine::GameObject* note = hintedNote.Lock()) {
        note->SetActive(Battle::lastWin.hinted);
    }
    const GameData* gd = GameManager::GetInstance().GD();
    if (record && gd != nullptr && gd->SoundEnable) {
        TOOLS::AudioManager::GetInstance().PlaySound(newBestSoundName, true, false);
    }
}

void WinForm::ToMenu() {
    if (!ShowAd("JumpToCoverScene")) {
        JumpToCoverScene();
    }
}

void WinForm::ToNextLevel() {
    if (!ShowAd("JumpToBattleScene")) {
        JumpToBattleScene();
    }
}

bool WinForm::ShowAd(const char* jumpMethodName) {
    ++WinTimes;
    if (WinTimes <= adShowWinTimesList.at(static_cast<std::size_t>(Battle::rank - 3))) {
        return false;
    }
    WinTimes = 0;
    TOOLS::AdManager::GetInstance().ShowInterstitial();
    AddMask();
    Invoke(jumpMethodName, delayTime);
    return true;
}

void WinForm::JumpToCoverScene() {
    TOOLS::UIManager::GetInstance().LoadScene("CoverScene");
}
void WinForm::JumpToBattleScene() {
    TOOLS::UIManager::GetInstance().LoadScene("BattleScene");
}

ENGINE_REGISTER_TYPE(Game::WinForm)

} // namespace Game
