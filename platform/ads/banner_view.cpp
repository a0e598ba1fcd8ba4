/*
 * Binds the unit id, size, position and network to a banner link, then forwards loads; the
 * request's contents are ignored.
 */
#include "platform/ads/banner_view.h"

#include <utility>

namespace platform::ads {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position,
                       std::shared_ptr<TestAdNetwork> network)
    : link_(std::move(network), AdFormat::Banner, std::move(adUnitId), size, position) {
}

void BannerView::LoadAd(const AdRequest& /*request*/) {
    link_.Load();
}

} // namespace platform::ads
