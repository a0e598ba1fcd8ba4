#pragma once
// The ad units the test network fills: its test identifiers, one per format and platform. Any other
// identifier fails to load.

#include "platform/ads/ad_types.h"

#include <optional>
#include <string_view>

namespace platform::ads {

enum class AdFormat { Banner, Interstitial, Rewarded };

struct TestAdUnitIds {
    std::string_view android;
    std::string_view ios;
};

TestAdUnitIds TestAdUnitIdsFor(AdFormat format);

// Nothing when `adUnitId` is a test unit of `format`; otherwise the error the load fails with.
std::optional<AdError> CheckTestAdUnit(AdFormat format, std::string_view adUnitId);

} // namespace platform::ads
