#pragma once
// Owns the SDK's interstitial ad for one placement: loads it, shows it when asked, and loads the
// next one into the same ad object once the player has closed it. The SDK's events come back as log
// lines ("InterstitialAd alias=...") and as this viewer's event lists, on the main thread.

#include "engine/core/event.h"
#include "framework/ads/ad_viewer_base.h"
#include "framework/ads/optional_event.h"
#include "platform/ads/interstitial_ad.h"

#include <memory>
#include <optional>
#include <string>

namespace TOOLS {

class InterstitialViewer : public AdViewerBase {
    ENGINE_COMPONENT(InterstitialViewer, "TOOLS.InterstitialViewer", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<InterstitialViewer>& t);

    std::string interstitialAlias = "passlevel";

    // Looks the identifier up again for the alias (empty keeps the current one) and replaces the ad
    // object by a new one, loading.
    void LoadInterstitial(std::string alias);
    // Shows the ad if it is loaded; otherwise requests it again, and shows only if that loads at once.
    void ShowInterstitial();

protected:
    void OnDestroy() override;
    std::string_view LogPrefix() const override { return "InterstitialAd alias="; }
    const std::string& Alias() const override { return interstitialAlias; }
    // The next ad loads into the same object at once, so that the game can show again without asking.
    void AfterAdClosed() override;

private:
    void RequestInterstitial();

    std::string interstitialId = "ca-app-pub-3940256099942544/1033173712";
    std::unique_ptr<platform::ads::InterstitialAd> interstitial;
};

} // namespace TOOLS
