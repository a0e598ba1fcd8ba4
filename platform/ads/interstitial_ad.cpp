/*
 * Creates an interstitial-format link and starts loads through it; the request's contents do not
 * affect the load.
 */
#include "platform/ads/interstitial_ad.h"

#include <utility>

namespace platform::ads {

InterstitialAd::InterstitialAd(std::string adUnitId, std::shared_ptr<TestAdNetwork> network)
    : link_(std::move(network), AdFormat::Interstitial, std::move(adUnitId)) {
}

void InterstitialAd::LoadAd(const AdRequest& /*request*/) {
    link_.Load();
}

} // namespace platform::ads
