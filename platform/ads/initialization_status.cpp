/*
 * Builds the default adapter map afresh on each call, so a settings object can change its copy
 * without affecting any other.
 */
#include "platform/ads/initialization_status.h"

namespace platform::ads {

AdapterStatusMap DefaultTestAdapters() {
    return {
        {"com.google.android.gms.ads.MobileAds",
         {.state = AdapterState::Ready, .description = "Test ad network is ready.", .latencyMillis = 12}},
        {"com.google.ads.mediation.sample.SampleAdapter",
         {.state = AdapterState::NotReady,
          .description = "Sample adapter is not configured.",
          .latencyMillis = 0}},
    };
}

} // namespace platform::ads
