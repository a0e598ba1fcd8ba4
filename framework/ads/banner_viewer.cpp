#include "framework/ads/banner_viewer.h"

#include "engine/core/log.h"
#include "engine/scene2d/screen.h"

namespace TOOLS {

namespace ads = platform::ads;

void BannerViewer::Reflect(engine::TypeBuilder<BannerViewer>& t) {
    t.Field("bannerAlias", &BannerViewer::bannerAlias)
        .Field("bannerPosition", &BannerViewer::bannerPosition)
        .Field("onStartEvent", &BannerViewer::onStartEvent)
        .Field("onAdLoadedEvent", &BannerViewer::onAdLoadedEvent)
        .Field("onAdFailedToLoadEvent", &BannerViewer::onAdFailedToLoadEvent)
        .Field("onAdOpenedEvent", &BannerViewer::onAdOpenedEvent)
        .Field("onAdClosedEvent", &BannerViewer::onAdClosedEvent)
        .Field("onAdLeavingApplicationEvent", &BannerViewer::onAdLeavingApplicationEvent);
    t.Method("ShowBanner", &BannerViewer::ShowBanner)
        .Method("CloseBanner", &BannerViewer::CloseBanner)
        .Method("Hide", &BannerViewer::Hide)
        .Method("Show", &BannerViewer::Show);
}

void BannerViewer::ShowBanner(std::string alias, ads::AdPosition newbannerPosition) {
    if (!UpdateAliasAndId(AdUnitIdType::banner, alias, bannerAlias, bannerId)) {
        return;
    }
    bannerPosition = newbannerPosition;
    RequestBanner();
}

void BannerViewer::CloseBanner() {
    if (bannerView) {
        bannerView->Destroy();
        RetireAd();
    }
}

void BannerViewer::Hide() {
    if (bannerView) {
        bannerView->Hide();
    }
}

void BannerViewer::Show() {
    if (bannerView) {
        bannerView->Show();
    }
}

void BannerViewer::Start() {
    RaiseIfPresent(onStartEvent);
}

void BannerViewer::OnDestroy() {
    if (bannerView) {
        bannerView->Destroy();
    }
}

platform::ads::AdSize BannerViewer::BannerSize() {
    return platform::ads::AdSize::ScreenWideBanner(engine::Screen::width());
}

void BannerViewer::RequestBanner() {
    if (bannerView) {
        bannerView->Destroy();
    }
    RetireAd();
    bannerView = std::make_unique<ads::BannerView>(bannerId, BannerSize(), bannerPosition);
    bannerView->Loaded().Add(OnMainThread(&BannerViewer::HandleAdLoadedEvent));
    bannerView->FailedToLoad().Add(OnMainThread(&BannerViewer::HandleAdFailedToLoadEvent));
    bannerView->Opening().Add(OnMainThread(&BannerViewer::HandleAdOpenedEvent));
    bannerView->Closed().Add(OnMainThread(&BannerViewer::HandleAdClosedEvent));
    bannerView->LeavingApplication().Add(OnMainThread(&BannerViewer::HandleAdLeavingApplicationEvent));
    bannerView->LoadAd(ads::AdRequest{});
}

void BannerViewer::HandleAdLoadedEvent() {
    engine::Log::Info("BannerAd alias=" + bannerAlias + " loaded");
    RaiseIfPresent(onAdLoadedEvent);
}

void BannerViewer::HandleAdFailedToLoadEvent(const ads::AdError& error) {
    engine::Log::Info("BannerAd alias=" + bannerAlias + " failed to load:" + error.message);
    RaiseIfPresent(onAdFailedToLoadEvent);
}

void BannerViewer::HandleAdOpenedEvent() {
    engine::Log::Info("BannerAd alias=" + bannerAlias + " opened");
    RaiseIfPresent(onAdOpenedEvent);
}

void BannerViewer::HandleAdClosedEvent() {
    engine::Log::Info("BannerAd alias=" + bannerAlias + " closed");
    RaiseIfPresent(onAdClosedEvent);
}

void BannerViewer::HandleAdLeavingApplicationEvent() {
    RaiseIfPresent(onAdLeavingApplicationEvent);
}

ENGINE_REGISTER_TYPE(TOOLS::BannerViewer)

} // namespace TOOLS
