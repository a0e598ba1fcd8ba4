#include "framework/ads/interstitial_viewer.h"

#include "engine/core/log.h"

namespace TOOLS {

namespace ads = platform::ads;

void InterstitialViewer::Reflect(engine::TypeBuilder<InterstitialViewer>& t) {
    t.Field("interstitialAlias", &InterstitialViewer::interstitialAlias)
        .Field("onStartEvent", &InterstitialViewer::onStartEvent)
        .Field("onAdLoadedEvent", &InterstitialViewer::onAdLoadedEvent)
        .Field("onAdFailedToLoadEvent", &InterstitialViewer::onAdFailedToLoadEvent)
        .Field("onAdOpenedEvent", &InterstitialViewer::onAdOpenedEvent)
        .Field("onAdClosedEvent", &InterstitialViewer::onAdClosedEvent)
        .Field("onAdLeavingApplicationEvent", &InterstitialViewer::onAdLeavingApplicationEvent);
    t.Method("LoadInterstitial", &InterstitialViewer::LoadInterstitial)
        .Method("ShowInterstitial", &InterstitialViewer::ShowInterstitial);
}

void InterstitialViewer::LoadInterstitial(std::string alias) {
    if (UpdateAliasAndId(AdUnitIdType::interstitial, alias, interstitialAlias, interstitialId)) {
        RequestInterstitial();
    }
}

void InterstitialViewer::ShowInterstitial() {
    if (!interstitial) {
        return;
    }
    if (interstitial->IsLoaded()) {
        interstitial->Show();
        return;
    }
    interstitial->LoadAd(ads::AdRequest{});
    if (interstitial->IsLoaded()) {
        interstitial->Show();
    }
}

void InterstitialViewer::Start() {
    RaiseIfPresent(onStartEvent);
}

void InterstitialViewer::OnDestroy() {
    if (interstitial) {
        interstitial->Destroy();
    }
}

void InterstitialViewer::RequestInterstitial() {
    if (interstitial) {
        interstitial->Destroy();
    }
    RetireAd();
    interstitial = std::make_unique<ads::InterstitialAd>(interstitialId);
    interstitial->Loaded().Add(OnMainThread(&InterstitialViewer::HandleAdLoadedEvent));
    interstitial->FailedToLoad().Add(OnMainThread(&InterstitialViewer::HandleAdFailedToLoadEvent));
    interstitial->Opening().Add(OnMainThread(&InterstitialViewer::HandleAdOpenedEvent));
    interstitial->Closed().Add(OnMainThread(&InterstitialViewer::HandleAdClosedEvent));
    interstitial->LeavingApplication().Add(
        OnMainThread(&InterstitialViewer::HandleAdLeavingApplicationEvent));
    interstitial->LoadAd(ads::AdRequest{});
}

void InterstitialViewer::HandleAdLoadedEvent() {
    engine::Log::Info("InterstitialAd alias=" + interstitialAlias + " loaded");
    RaiseIfPresent(onAdLoadedEvent);
}

void InterstitialViewer::HandleAdFailedToLoadEvent(const ads::AdError& error) {
    engine::Log::Info("InterstitialAd alias=" + interstitialAlias + " failed to load:" + error.message);
    RaiseIfPresent(onAdFailedToLoadEvent);
}

void InterstitialViewer::HandleAdOpenedEvent() {
    engine::Log::Info("InterstitialAd alias=" + interstitialAlias + " opened");
    RaiseIfPresent(onAdOpenedEvent);
}

void InterstitialViewer::HandleAdClosedEvent() {
    engine::Log::Info("InterstitialAd alias=" + interstitialAlias + " closed");
    RaiseIfPresent(onAdClosedEvent);
    // The next ad loads at once, so that the game can show again without asking.
    if (interstitial) {
        interstitial->LoadAd(ads::AdRequest{});
    }
}

void InterstitialViewer::HandleAdLeavingApplicationEvent() {
    RaiseIfPresent(onAdLeavingApplicationEvent);
}

ENGINE_REGISTER_TYPE(TOOLS::InterstitialViewer)

} // namespace TOOLS
