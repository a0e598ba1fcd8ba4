#pragma once
// What the SDK reports when its initialisation has finished: the state of each mediation adapter.

#include <functional>
#include <map>
#include <string>

namespace platform::ads {

enum class AdapterState { NotReady, Ready };

struct AdapterStatus {
    AdapterState state = AdapterState::NotReady;
    std::string description;
    int latencyMillis = 0;
    bool operator==(const AdapterStatus&) const = default;
};

// Adapter name -> status, in name order.
using AdapterStatusMap = std::map<std::string, AdapterStatus>;

struct InitializationStatus {
    AdapterStatusMap adapters;
};

using InitializationCallback = std::function<void(const InitializationStatus&)>;

// The test network's own adapter, ready, and a demo mediation adapter that is not configured, so
// that both states show up in a status.
AdapterStatusMap DefaultTestAdapters();

} // namespace platform::ads
