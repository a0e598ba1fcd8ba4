#pragma once
// A full-screen ad that grants a reward once it has been watched for the network's countdown. It
// shows once per load. The SDK has no destroy for it: when the object goes away its events stop, but
// an ad being shown stays on screen until the player (or the headless timer) closes it.

#include "platform/ads/ad_link.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/event_list.h"

#include <memory>
#include <string>

namespace platform::ads {

class RewardedAd {
public:
    // A null network means the process-wide one (AdSdk::Network()).
    explicit RewardedAd(std::string adUnitId, std::shared_ptr<TestAdNetwork> network = nullptr);

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return link_.IsLoaded(); }
    // Raises failed-to-show when not loaded or while another full-screen ad is showing.
    void Show() { link_.Show(); }

    const std::string& AdUnitId() const { return link_.Record().adUnitId; }

    EventList<>& Loaded() { return link_.Record().events.loaded; }
    EventList<const AdError&>& FailedToLoad() { return link_.Record().events.failedToLoad; }
    EventList<const AdError&>& FailedToShow() { return link_.Record().events.failedToShow; }
    EventList<>& Opening() { return link_.Record().events.opening; }
    EventList<>& Closed() { return link_.Record().events.closed; }
    EventList<const Reward&>& RewardEarned() { return link_.Record().events.userEarnedReward; }

private:
    detail::AdLink link_;
};

} // namespace platform::ads
