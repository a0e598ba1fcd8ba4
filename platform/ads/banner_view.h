#pragma once
// A banner strip at a fixed screen position. Once loaded it is on screen until hidden or destroyed;
// destroying the view (or the view object itself going away) takes it off the screen and stops its
// events.

#include "platform/ads/ad_link.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/event_list.h"

#include <memory>
#include <string>

namespace platform::ads {

class BannerView {
public:
    // A null network means the process-wide one (AdSdk::Network()).
    BannerView(std::string adUnitId, AdSize size, AdPosition position,
               std::shared_ptr<TestAdNetwork> network = nullptr);

    void LoadAd(const AdRequest& request);
    void Hide() { link_.SetHidden(true); }
    void Show() { link_.SetHidden(false); }
    void Destroy() { link_.Release(); }

    const std::string& AdUnitId() const { return link_.Record().adUnitId; }
    AdSize Size() const { return link_.Record().size; }
    AdPosition Position() const { return link_.Record().position; }

    EventList<>& Loaded() { return link_.Record().events.loaded; }
    EventList<const AdError&>& FailedToLoad() { return link_.Record().events.failedToLoad; }
    EventList<>& Opening() { return link_.Record().events.opening; }
    EventList<>& Closed() { return link_.Record().events.closed; }
    EventList<>& LeavingApplication() { return link_.Record().events.leavingApplication; }

private:
    detail::AdLink link_;
};

} // namespace platform::ads
