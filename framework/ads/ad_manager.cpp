#include "framework/ads/ad_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "platform/ads/ad_sdk.h"

#include <utility>

namespace TOOLS {

namespace ads = platform::ads;

void AdManager::Reflect(engine::TypeBuilder<AdManager>& t) {
    t.Method("LoadBanner", &AdManager::LoadBanner)
        .Method("ShowBanner", &AdManager::ShowBanner)
        .Method("CloseBanner", &AdManager::CloseBanner)
        .Method("LoadInterstitial", &AdManager::LoadInterstitial)
        .Method("ShowInterstitial", &AdManager::ShowInterstitial)
        .Method("LoadReward", &AdManager::LoadReward)
        .Method("ReloadVideo", &AdManager::ReloadVideo);
}

void AdManager::Awake() {
    CallbackUpdater* updater = gameObject().GetComponent<CallbackUpdater>();
    if (updater == nullptr) {
        updater = &gameObject().AddComponent<CallbackUpdater>();
    }
    ticker_ = std::make_unique<AdNetworkTicker>(sdkReports_, engine::Ref<CallbackUpdater>(*updater));
    // The world gets a plain pointer while ticker_ keeps ownership, so OnDestroy has to unhook the
    // ticker before this object's members are destroyed.
    engine::World::Get().AddSystem(ticker_.get());
}

void AdManager::OnDestroy() {
    engine::World::Get().RemoveSystem(ticker_.get());
}

void AdManager::InitAds(std::function<void()> initCompleted) {
    adSettings = AdmobUnitIdSettings::Instance();
    if (!adSettings) {
        engine::Log::Error(
            "TOOLS.AdManager: no ad unit settings (resource \"AdmobUnitIdSettings\" not found), "
            "so no ad viewer is made");
    }
    // Runs without settings too: the SDK still starts and `initCompleted` is still called, but no
    // viewers are made.
    StartRoutine(Initialize(std::move(initCompleted)));
}

engine::Routine AdManager::Initialize(std::function<void()> initCompleted) {
    co_await engine::NextFrame{};
    ads::AdSdk::Initialize([inbox = sdkReports_, self = engine::Ref<AdManager>(*this),
                            initCompleted](const ads::InitializationStatus& status) {
        inbox->Post([self, status, initCompleted] {
            if (AdManager* manager = self.Lock()) {
                manager->CompleteInitialization(status, initCompleted);
            }
        });
    });
}

void AdManager::CompleteInitialization(const ads::InitializationStatus& status,
                                       const std::function<void()>& initCompleted) {
    for (const auto& [name, adapter] : status.adapters) {
        switch (adapter.state) {
        case ads::AdapterState::NotReady:
            engine::Log::Info("Adapter: " + name + " state is not ready.");
            break;
        case ads::AdapterState::Ready:
            engine::Log::Info("Adapter: " + name + " state is ready.");
            break;
        }
    }
    if (adSettings) {
        if (adSettings->IsBannerEnable()) {
            LoadBanner();
        }
        if (adSettings->IsInterstitialEnable()) {
            LoadInterstitial("");
        }
        if (adSettings->IsRewardedEnable()) {
            LoadReward("");
        }
    }
    // Called last, so the game can use the viewers of the enabled formats from inside it.
    if (initCompleted) {
        initCompleted();
    }
}

// Creates the viewer on a new child object the first time and returns the existing one afterwards,
// so repeated loads do not pile up children.
template <class Viewer> Viewer& AdManager::EnsureViewer(engine::Ref<Viewer>& viewer, const char* objectName) {
    if (!viewer) {
        engine::GameObject& object = engine::GameObject::Create(objectName);
        viewer = object.AddComponent<Viewer>();
        object.transform().SetParent(&transform(), true);
    }
    return *viewer;
}

void AdManager::LoadBanner() {
    EnsureViewer(bannerViewer, "_DefaultBannerViewer");
}

void AdManager::ShowBanner(ads::AdPosition bannerPosition, std::string alias) {
    if (bannerViewer) {
        bannerViewer->ShowBanner(alias.empty() ? DEFAULT_BANNER_ALIAS : std::move(alias), bannerPosition);
    }
}

void AdManager::RegisterBannerLoadFailCallback(std::function<void()> callback) {
    if (!bannerViewer) {
        return;
    }
    std::optional<engine::Event<>>& failures = bannerViewer->onAdFailedToLoadEvent;
    if (!failures) {
        failures.emplace();
    }
    // Clearing first makes a new registration replace the previous one, and lets an empty callback
    // simply remove it.
    failures->RemoveAllListeners();
    if (callback) {
        failures->AddListener(std::move(callback));
    }
}

void AdManager::CloseBanner() {
    if (bannerViewer) {
        bannerViewer->CloseBanner();
    }
}

// Does not look at the settings, so a direct call creates the viewer and requests an ad even for a
// format that is switched off there. LoadReward works the same way.
void AdManager::LoadInterstitial(std::string alias) {
    EnsureViewer(interstitialViewer, "_DefaultInterstitialViewer")
        .LoadInterstitial(alias.empty() ? DEFAULT_INTERSTITIAL_ALIAS : std::move(alias));
}

void AdManager::ShowInterstitial() {
    if (interstitialViewer) {
        interstitialViewer->ShowInterstitial();
    }
}

void AdManager::LoadReward(std::string alias) {
    EnsureViewer(rewardViewer, "_DefaultRewardViewer")
        .LoadRewardAd(alias.empty() ? DEFAULT_REWARD_ALIAS : std::move(alias));
}

void AdManager::ShowReward(RewardViewer::RewardCallback completeEvent) {
    if (rewardViewer) {
        // The receiver is set before the ad is shown, so the reward cannot arrive while an earlier
        // receiver is still in place.
        rewardViewer->EnableRewardDelegate(std::move(completeEvent));
        rewardViewer->ShowRewardAd();
    }
}

bool AdManager::IsRewardVideoReady() const {
    return rewardViewer && rewardViewer->IsLoaded();
}

void AdManager::ReloadVideo() {
    if (rewardViewer) {
        rewardViewer->Reload();
    }
}

} // namespace TOOLS
