#pragma once
// Owns the SDK's banner view for one placement: ShowBanner (re)creates and loads it, and the SDK
// shows it once loaded. The SDK's events come back as log lines ("BannerAd alias=...") and as this
// viewer's event lists, on the main thread.

#include "engine/core/event.h"
#include "framework/ads/ad_viewer_base.h"
#include "framework/ads/optional_event.h"
#include "platform/ads/banner_view.h"

#include <memory>
#include <optional>
#include <string>

namespace TOOLS {

class BannerViewer : public AdViewerBase {
    ENGINE_COMPONENT(BannerViewer, "TOOLS.BannerViewer", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<BannerViewer>& t);

    std::string bannerAlias = "banner";

    // Replaces any current banner by a new request for the alias (empty keeps the current one) at
    // the position.
    void ShowBanner(std::string alias, platform::ads::AdPosition newbannerPosition);
    // Destroys the banner view; a later ShowBanner makes a new one.
    void CloseBanner();
    // Take the current banner off the screen and back, without destroying it.
    void Hide();
    void Show();

    // The size of the banner ShowBanner asks for on the current screen: the screen's width, and a
    // height that grows with it. Layouts keep that strip clear before the banner has loaded.
    static platform::ads::AdSize BannerSize();

protected:
    void OnDestroy() override;
    std::string_view LogPrefix() const override { return "BannerAd alias="; }
    const std::string& Alias() const override { return bannerAlias; }

private:
    void RequestBanner();

    std::string bannerId = "ca-app-pub-3940256099942544/6300978111";
    platform::ads::AdPosition bannerPosition = platform::ads::AdPosition::Bottom;
    std::unique_ptr<platform::ads::BannerView> bannerView;
};

} // namespace TOOLS

ENGINE_ENUM_NAMES(platform::ads::AdPosition, {platform::ads::AdPosition::Top, "Top"},
                  {platform::ads::AdPosition::Bottom, "Bottom"},
                  {platform::ads::AdPosition::TopLeft, "TopLeft"},
                  {platform::ads::AdPosition::TopRight, "TopRight"},
                  {platform::ads::AdPosition::BottomLeft, "BottomLeft"},
                  {platform::ads::AdPosition::BottomRight, "BottomRight"},
                  {platform::ads::AdPosition::Center, "Center"})
