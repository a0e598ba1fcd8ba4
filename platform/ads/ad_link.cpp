#include "platform/ads/ad_link.h"

#include "platform/ads/ad_sdk.h"

#include <utility>

namespace platform::ads::detail {

AdLink::AdLink(std::shared_ptr<TestAdNetwork> network, AdFormat format, std::string adUnitId, AdSize size,
               AdPosition position)
    : network_(network ? std::move(network) : AdSdk::Network()),
      record_(std::make_shared<AdRecord>(format, std::move(adUnitId), size, position)) {
    network_->Add(record_);
}

// Both pointers stay set, because the destructor calls this again after an explicit release.
void AdLink::Release() {
    record_->events.ClearAll();
    network_->Remove(record_);
}

} // namespace platform::ads::detail
