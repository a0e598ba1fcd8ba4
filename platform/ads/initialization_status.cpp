#include "platform/ads/initialization_status.h"

namespace platform::ads {

AdapterStatusMap DefaultTestAdapters() {
    return {
        {"testnet.core",
         {.state = AdapterState::Ready, .description = "Test ad network is ready.", .latencyMillis = 12}},
        {"testnet.mediation.demo",
         {.state = AdapterState::NotReady,
          .description = "Demo mediation adapter is not configured.",
          .latencyMillis = 0}},
    };
}

} // namespace platform::ads
