#pragma once
// The game's one entry point into advertising, on the manager group. InitAds starts the SDK; when
// the SDK reports that it is ready, the manager makes one viewer per enabled format, each on a
// child object of its own ("_DefaultBannerViewer", "_DefaultInterstitialViewer",
// "_DefaultRewardViewer"), and requests the first interstitial and rewarded ads. Calls for a format
// without a viewer do nothing.
//
// The SDK reports on its own thread. Its reports reach the main thread through this manager: the
// SDK's side posts them to its inbox, and each frame the manager's ticker moves them into the
// callback updater on the manager's object, which runs them. The ticker also advances the ad
// network by the frame's game time.

#include "framework/ads/ad_callback_inbox.h"
#include "framework/ads/ad_network_ticker.h"
#include "framework/ads/admob_unit_id_settings.h"
#include "framework/ads/banner_viewer.h"
#include "framework/ads/interstitial_viewer.h"
#include "framework/ads/reward_viewer.h"
#include "framework/core/callback_updater.h"
#include "framework/core/singleton_group_mb.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/initialization_status.h"

#include <functional>
#include <memory>
#include <string>

namespace TOOLS {

class AdManager : public SingletonGroupMB<AdManager> {
    ENGINE_COMPONENT(AdManager, "TOOLS.AdManager", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<AdManager>& t);

    // Starts the SDK one frame from now and returns at once. `initCompleted`, if given, is called on
    // the main thread once the SDK is ready and the viewers exist.
    void InitAds(std::function<void()> initCompleted);

    // Makes the banner viewer if missing; requests nothing.
    void LoadBanner();
    // Note the order: position first. An empty alias means "banner".
    void ShowBanner(platform::ads::AdPosition bannerPosition, std::string alias);
    // `callback` becomes the one listener that code has added to the banner's load failures; the
    // listeners bound in scene data stay.
    void RegisterBannerLoadFailCallback(std::function<void()> callback);
    void CloseBanner();

    // An empty alias means "passlevel".
    void LoadInterstitial(std::string alias);
    void ShowInterstitial();

    // An empty alias means "reward".
    void LoadReward(std::string alias);
    // `completeEvent` receives the next reward (an empty one clears it); then the ad is shown.
    void ShowReward(RewardViewer::RewardCallback completeEvent);
    bool IsRewardVideoReady() const;
    void ReloadVideo();

    // Where the SDK's threads post their reports for the main thread; see the top of this file.
    std::shared_ptr<AdCallbackInbox> SdkReports() const { return sdkReports_; }

protected:
    // Finds or adds the callback updater on this object and hooks the ticker into the frame.
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Initialize(std::function<void()> initCompleted);
    void CompleteInitialization(const platform::ads::InitializationStatus& status,
                                const std::function<void()>& initCompleted);
    template <class Viewer> Viewer& EnsureViewer(engine::Ref<Viewer>& viewer, const char* objectName);

    std::shared_ptr<AdmobUnitIdSettings> adSettings;
    engine::Ref<BannerViewer> bannerViewer;
    static inline const std::string DEFAULT_BANNER_ALIAS = "banner";
    engine::Ref<InterstitialViewer> interstitialViewer;
    static inline const std::string DEFAULT_INTERSTITIAL_ALIAS = "passlevel";
    engine::Ref<RewardViewer> rewardViewer;
    static inline const std::string DEFAULT_REWARD_ALIAS = "reward";

    std::shared_ptr<AdCallbackInbox> sdkReports_ = std::make_shared<AdCallbackInbox>();
    std::unique_ptr<AdNetworkTicker> ticker_;
};

} // namespace TOOLS
