#include "game/screens/win_form.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "framework/ads/ad_manager.h"
#include "framework/audio/audio_manager.h"
#include "framework/ui/ui_manager.h"
#include "game/play/battle.h"
#include "game/rules/clock_text.h"
#include "game/screens/best_time_text.h"
#include "game/state/game_manager.h"
#include "platform/localization/localization.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Game {

using platform::localization::Localization;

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

namespace {

constexpr double kCountSeconds = 0.5;

// What the game beat, a line each; empty when nothing.
std::string RecordsBeaten(const WinResult& win) {
    std::string lines;
    if (win.newBestTime) {
        lines = Localization::Translate("win.record_time");
    }
    if (win.newFewestMoves) {
        lines += (lines.empty() ? "" : "\n") + Localization::Translate("win.record_moves");
    }
    return lines;
}

bool AnyPress() {
    const std::vector<engine::Touch>& touches = engine::Input::touches();
    return engine::Input::AnyKeyDown() ||
           std::any_of(touches.begin(), touches.end(),
                       [](const engine::Touch& touch) { return touch.phase == engine::TouchPhase::Began; });
}

} // namespace

void WinForm::Start() {
    BaseUIForm::Start();
    if (engine::Text* label = timeLb.Lock()) {
        label->text = ClockText(Battle::gameTime);
    }
    if (engine::Text* label = movesLb.Lock()) {
        label->text = std::to_string(Battle::lastWin.moves);
    }
    const std::string beaten = RecordsBeaten(Battle::lastWin);
    const bool record = !beaten.empty();
    if (engine::Text* note = newBest.Lock()) {
        note->text = beaten;
        note->gameObject().SetActive(record);
    }
    countStart_ = record ? engine::Time::timeAsDouble() : -1.0;
    ShowRecords(record ? 0.0f : 1.0f);
    if (engine::GameObject* note = hintedNote.Lock()) {
        note->SetActive(Battle::lastWin.hinted);
    }
    const GameData* gd = GameManager::GetInstance().GD();
    if (record && gd != nullptr && gd->SoundEnable) {
        TOOLS::AudioManager::GetInstance().PlaySound(newBestSoundName, true, false);
    }
}

void WinForm::Update() {
    if (countStart_ < 0.0) {
        return;
    }
    const double elapsed = engine::Time::timeAsDouble() - countStart_;
    if (elapsed >= kCountSeconds || AnyPress()) {
        countStart_ = -1.0;
        ShowRecords(1.0f);
        return;
    }
    ShowRecords(static_cast<float>(elapsed / kCountSeconds));
}

void WinForm::ShowRecords(float progress) {
    // Fast at first, slowing into the value.
    const float eased = 1.0f - std::pow(1.0f - progress, 3.0f);
    const bool done = progress >= 1.0f;
    if (engine::Text* label = bestTimeLb.Lock()) {
        label->text = done || !Battle::lastWin.newBestTime
                          ? BestTimeOf(Battle::rank)
                          : ClockText(GameManager::GetInstance().GetRecord(Battle::rank) * eased);
    }
    if (engine::Text* label = fewestMovesLb.Lock()) {
        label->text = done || !Battle::lastWin.newFewestMoves
                          ? FewestMovesOf(Battle::rank)
                          : std::to_string(std::lround(static_cast<float>(Battle::lastWin.moves) * eased));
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

// True means the delayed jump is already scheduled, so the caller must not jump as well. With a
// limit of 2, presses 1 and 2 return false and press 3 shows the ad and restarts the count.
bool WinForm::ShowAd(const char* jumpMethodName) {
    ++WinTimes;
    // Ranks 3 to 6 map to indexes 0 to 3; at throws for others.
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

} // namespace Game
