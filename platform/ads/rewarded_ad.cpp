/*
 * Creates a rewarded-format link for the unit id and passes loads to it, leaving the request
 * unread.
 */
#include "platform/ads/rewarded_ad.h"

#include <utility>

namespace platform::ads {

RewardedAd::RewardedAd(std::string adUnitId, std::shared_ptr<TestAdNetwork> network)
    : link_(std::move(network), AdFormat::Rewarded, std::move(adUnitId)) {
}

void RewardedAd::LoadAd(const AdRequest& /*request*/) {
    link_.Load();
}

} // namespace platform::ads
