#include "game/screens/cover_form.h"

#include "engine/core/application.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "framework/ads/ad_manager.h"
#include "framework/audio/audio_manager.h"
#include "framework/ui/ui_manager.h"
#include "game/play/battle.h"
#include "game/screens/best_time_text.h"
#include "game/screens/stats_text.h"
#include "game/state/deal_choice.h"
#include "game/state/game_manager.h"

#include <utility>

namespace Game {

void CoverForm::Reflect(engine::TypeBuilder<CoverForm>& t) {
    t.Field("dropdown", &CoverForm::dropdown)
        .Field("selectRankArrowUp", &CoverForm::selectRankArrowUp)
        .Field("selectRankArrowDown", &CoverForm::selectRankArrowDown)
        .Field("record", &CoverForm::record)
        .Field("statsLine", &CoverForm::statsLine)
        .Field("bgmName", &CoverForm::bgmName)
        .Field("soundName", &CoverForm::soundName)
        .Field("statsForm", &CoverForm::statsForm)
        .Field("englishLogo", &CoverForm::englishLogo)
        .Field("chineseLogo", &CoverForm::chineseLogo)
        .Method("SelectRank", &CoverForm::SelectRank)
        .Method("ToMainScene", &CoverForm::ToMainScene)
        .Method("PlayDaily", &CoverForm::PlayDaily);
}

// The child count serves as the sign of an open or closed list; a missing dropdown counts as 0.
int CoverForm::DropdownChildCount() const {
    const engine::Dropdown* picker = dropdown.Lock();
    return picker != nullptr ? static_cast<int>(picker->transform().childCount()) : 0;
}

void CoverForm::Start() {
    CheckLogoByLanguage();
    srchildrenCount = DropdownChildCount();
    if (firstEnter) {
        TOOLS::AudioManager::GetInstance().PlayMusic(bgmName, false, true);
        firstEnter = false;
    }
    const GameData* gd = GameManager::GetInstance().GD();
    const int r = gd != nullptr ? gd->Rank : Battle::rank;
    if (r >= 3 && r <= 6 && dropdown) {
        dropdown->SetValue(r - 3); // raises value-changed only when it changes: SelectRank, silently
    }
    TOOLS::AdManager::GetInstance().ShowBanner(platform::ads::AdPosition::Top, "");
    UpdateBestTime(r);
    isEnter = false;
    if (std::exchange(openStatistics, false) && statsForm) {
        TOOLS::UIManager::GetInstance().PopForm(*statsForm);
    }
}

void CoverForm::Update() {
    const int count = DropdownChildCount();
    // More children than last time means the list has opened, fewer that it has closed. An
    // unchanged count leaves the arrows alone.
    if (srchildrenCount < count) {
        selectRankArrowUp->SetActive(true);
        selectRankArrowDown->SetActive(false);
        srchildrenCount = count;
    } else if (srchildrenCount > count) {
        selectRankArrowUp->SetActive(false);
        selectRankArrowDown->SetActive(true);
        srchildrenCount = count;
    }
}

void CoverForm::SelectRank(int index) {
    if (!isEnter) {
        TOOLS::AudioManager::GetInstance().PlaySound(soundName, true, false);
    }
    Battle::rank = index + 3;
    if (GameData* gd = GameManager::GetInstance().GD()) {
        gd->Rank = Battle::rank;
    }
    UpdateBestTime(Battle::rank);
    // Also set when Start's SetValue leads here, so a restored rank can cause a save too.
    needSave = true;
    // Makes the present count the new baseline, so Update reacts only to changes after this point.
    srchildrenCount = DropdownChildCount();
}

void CoverForm::ToMainScene() {
    if (needSave) {
        GameManager::GetInstance().Save();
    }
    TOOLS::UIManager::GetInstance().LoadScene("BattleScene");
}

void CoverForm::PlayDaily() {
    DealChoice::ChooseDaily();
    ToMainScene();
}

void CoverForm::UpdateBestTime(int rank) {
    if (engine::Text* label = record.Lock()) {
        label->text = BestTimeOf(rank);
    }
    if (engine::Text* line = statsLine.Lock()) {
        line->text = StatsLineOf(rank);
    }
}

void CoverForm::CheckLogoByLanguage() {
    const bool chinese = engine::Application::systemLanguage() == engine::SystemLanguage::ChineseSimplified;
    engine::Ref<engine::GameObject>& logo = chinese ? chineseLogo : englishLogo;
    // Only the chosen logo is switched on; the other is not switched off here.
    if (logo) {
        logo->SetActive(true);
    }
}

} // namespace Game
