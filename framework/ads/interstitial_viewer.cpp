#include "framework/ads/interstitial_viewer.h"

#include "engine/core/log.h"

namespace TOOLS {

namespace ads = platform::ads;

void InterstitialViewer::Reflect(engine::TypeBuilder<InterstitialViewer>& t) {
    t.Field("interstitialAlias", &InterstitialViewer::interstitialAlias);
    ReflectEventLists(t);
    t.Method("LoadInterstitial", &InterstitialViewer::LoadInterstitial)
        .Method("ShowInterstitial", &InterstitialViewer::ShowInterstitial);
}

void InterstitialViewer::LoadInterstitial(std::string alias) {
    // Without settings the current ad object is kept and can still be shown.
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
    SubscribeHandlers(*interstitial);
    interstitial->LoadAd(ads::AdRequest{});
}

void InterstitialViewer::AfterAdClosed() {
    if (interstitial) {
        interstitial->LoadAd(ads::AdRequest{});
    }
}

} // namespace TOOLS
