#include "framework/ads/banner_viewer.h"

#include "engine/core/log.h"
#include "engine/scene2d/screen.h"

namespace TOOLS {

namespace ads = platform::ads;

void BannerViewer::Reflect(engine::TypeBuilder<BannerViewer>& t) {
    t.Field("bannerAlias", &BannerViewer::bannerAlias).Field("bannerPosition", &BannerViewer::bannerPosition);
    ReflectEventLists(t);
    t.Method("ShowBanner", &BannerViewer::ShowBanner)
        .Method("CloseBanner", &BannerViewer::CloseBanner)
        .Method("Hide", &BannerViewer::Hide)
        .Method("Show", &BannerViewer::Show);
}

void BannerViewer::ShowBanner(std::string alias, ads::AdPosition newbannerPosition) {
    // On failure the current banner and position stay as they were, though a non-empty alias has
    // already been taken over.
    if (!UpdateAliasAndId(AdUnitIdType::banner, alias, bannerAlias, bannerId)) {
        return;
    }
    bannerPosition = newbannerPosition;
    RequestBanner();
}

void BannerViewer::CloseBanner() {
    if (bannerView) {
        bannerView->Destroy();
        // Reports posted before the destruction may still be queued; without this they would raise
        // events for a closed banner.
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

// RetireAd is not needed here: once the viewer is gone, the posted events no longer find their
// target.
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
    SubscribeHandlers(*bannerView);
    bannerView->LoadAd(ads::AdRequest{});
}

} // namespace TOOLS
