#pragma once
// A full-screen ad shown between levels. It shows once per load; destroying it (or the object going
// away) takes it off the screen and stops its events.

#include "platform/ads/ad_link.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/event_list.h"

#include <memory>
#include <string>

namespace platform::ads {

class InterstitialAd {
public:
    // A null network means the process-wide one (AdSdk::Network()).
    explicit InterstitialAd(std::string adUnitId, std::shared_ptr<TestAdNetwork> network = nullptr);

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return link_.IsLoaded(); }
    // Does nothing unless loaded and no other full-screen ad is showing.
    void Show() { link_.Show(); }
    void Destroy() { link_.Release(); }

    const std::string& AdUnitId() const { return link_.Record().adUnitId; }

    EventList<>& Loaded() { return link_.Record().events.loaded; }
    EventList<const AdError&>& FailedToLoad() { return link_.Record().events.failedToLoad; }
    EventList<>& Opening() { return link_.Record().events.opening; }
    EventList<>& Closed() { return link_.Record().events.closed; }
    EventList<>& LeavingApplication() { return link_.Record().events.leavingApplication; }

private:
    detail::AdLink link_;
};

} // namespace platform::ads
