#include "game/screens/preload_form.h"

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "framework/ads/ad_manager.h"
#include "framework/assets/asset_boundle_manager.h"
#include "framework/audio/audio_manager.h"
#include "framework/ui/ui_manager.h"
#include "game/screens/i18n_manager.h"
#include "game/screens/theme.h"
#include "game/state/game_manager.h"

namespace Game {

void PreloadForm::Reflect(engine::TypeBuilder<PreloadForm>& t) {
    t.Field("preloadTime", &PreloadForm::preloadTime).Method("ToCoverScene", &PreloadForm::ToCoverScene);
}

void PreloadForm::Awake() {
    engine::Application::SetTargetFrameRate(60);
    engine::Input::SetMultiTouchEnabled(false);
    TOOLS::AudioManager::GetInstance().AudioAbName = "audio";
    UseSavedTheme(GameManager::GetInstance().GetProgress());
    TOOLS::AdManager::GetInstance().InitAds({});
    engine::Ref<PreloadForm> self(*this);
    TOOLS::AssetBoundleManager::GetInstance().InitToolsAsset([self] {
        if (PreloadForm* form = self.Lock()) {
            form->Invoke("ToCoverScene", form->preloadTime);
        }
        TOOLS::AssetBoundleManager::GetInstance().LoadAssetBoundle(
            TOOLS::AudioManager::GetInstance().AudioAbName);
    });
}

void PreloadForm::ToCoverScene() {
    CheckLanguage();
    TOOLS::UIManager::GetInstance().LoadScene("CoverScene");
}

void PreloadForm::CheckLanguage() {
    SwitchToSystemLanguage();
}

} // namespace Game
