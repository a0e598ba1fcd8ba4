#pragma once
// Owns the SDK's rewarded ad for one placement: loads it, shows it when asked, hands the reward to a
// one-shot callback or else to onRewardCompleteEvent, and makes and loads a new ad object once the
// player has closed it. A failure to show is reported as a failed load. The SDK's events come back
// as log lines ("RewardedAd alias=...") and as this viewer's event lists, on the main thread.

#include "engine/core/event.h"
#include "framework/ads/ad_viewer_base.h"
#include "framework/ads/optional_event.h"
#include "platform/ads/rewarded_ad.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace TOOLS {

// Listeners take the reward the SDK granted.
class OnRewardCompleteEvent : public engine::Event<platform::ads::Reward> {};

class RewardViewer : public AdViewerBase {
    ENGINE_COMPONENT(RewardViewer, "TOOLS.RewardViewer", engine::Component)
public:
    using RewardCallback = std::function<void(const platform::ads::Reward&)>;

    static void Reflect(engine::TypeBuilder<RewardViewer>& t);

    std::string rewardAlias = "reward";

    // Never raised: a failure to show is reported through onAdFailedToLoadEvent. Nor is
    // onAdLeavingApplicationEvent: the rewarded ad has no leaving-the-application event.
    std::optional<engine::Event<>> onAdFailedToShowEvent{std::in_place};
    std::optional<OnRewardCompleteEvent> onRewardCompleteEvent{std::in_place};

    // Looks the identifier up again for the alias (empty keeps the current one) and makes a new ad
    // object, loading; the previous one is dropped.
    void LoadRewardAd(std::string alias);
    // Asks the SDK to show the ad, loaded or not: a failure comes back as failed to show.
    void ShowRewardAd();
    bool IsLoaded() const;
    // Loads a new ad into the current ad object.
    void Reload();
    // The next reward goes to `action` alone, which is then forgotten; replaces an earlier one, and
    // an empty `action` clears it.
    void EnableRewardDelegate(RewardCallback action);

protected:
    std::string_view LogPrefix() const override { return "RewardedAd alias="; }
    const std::string& Alias() const override { return rewardAlias; }
    // The next ad is a new object, loading at once, so that the game can show again without asking.
    void AfterAdClosed() override { RequestRewardAd(); }

private:
    void RequestRewardAd();

    void HandleAdUserEarnedRewardEvent(const platform::ads::Reward& reward);

    std::string rewardId = "ca-app-pub-3940256099942544/5224354917";
    std::unique_ptr<platform::ads::RewardedAd> rewardedAd;
    RewardCallback externalRewardCompleteEvent;
};

} // namespace TOOLS
