#pragma once
// The SDK's process-wide entry point. Ad objects made without a network of their own use the one
// held here; the engine advances it each frame (`Network()->Tick(dt)`), draws its `Snapshot()` and
// hands it taps.

#include "platform/ads/initialization_status.h"
#include "platform/ads/test_ad_network.h"

#include <memory>

namespace platform::ads::AdSdk {

// Made with default settings on first use, or again after `Shutdown`.
std::shared_ptr<TestAdNetwork> Network();

// Starts the SDK; `onComplete` is called once, on the SDK's thread, with the adapter map.
void Initialize(InitializationCallback onComplete);

// Stops the network's thread and forgets it; call at exit. Ad objects made before keep a stopped
// network and do nothing from then on.
void Shutdown();

} // namespace platform::ads::AdSdk
