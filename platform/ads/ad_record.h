#pragma once
// The SDK's side of one ad object: what it is, where it stands, and the listeners of its events. The
// public ad classes are handles onto a record; the network and queued events share it, so a record
// outlives a handle that is dropped while one of its events is being raised.

#include "platform/ads/ad_types.h"
#include "platform/ads/event_list.h"
#include "platform/ads/test_ad_units.h"

#include <string>
#include <utility>

namespace platform::ads::detail {

struct AdEvents {
    EventList<> loaded;
    EventList<const AdError&> failedToLoad;
    EventList<const AdError&> failedToShow;
    EventList<> opening;
    EventList<> closed;
    EventList<> leavingApplication;
    EventList<const Reward&> userEarnedReward;

    void ClearAll() {
        loaded.Clear();
        failedToLoad.Clear();
        failedToShow.Clear();
        opening.Clear();
        closed.Clear();
        leavingApplication.Clear();
        userEarnedReward.Clear();
    }
};

enum class LoadState { Idle, Loading, Loaded };

struct AdRecord {
    AdRecord(AdFormat adFormat, std::string unitId, AdSize adSize, AdPosition adPosition)
        : format(adFormat), adUnitId(std::move(unitId)), size(adSize), position(adPosition) {}

    const AdFormat format;
    const std::string adUnitId;
    const AdSize size;
    const AdPosition position;
    AdEvents events;

    // Guarded by the network's mutex.
    LoadState load = LoadState::Idle;
    double loadDue = 0.0;
    bool hidden = false;
    bool released = false;
};

} // namespace platform::ads::detail
