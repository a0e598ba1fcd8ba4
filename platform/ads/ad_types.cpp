#include "platform/ads/ad_types.h"

#include <algorithm>
#include <cmath>

namespace platform::ads {

AdSize AdSize::ScreenWideBanner(int width) {
    if (width <= 0) {
        return AdSize{};
    }
    const auto proportional = static_cast<int>(std::lround(width * 50.0 / 320.0));
    return AdSize{.width = width, .height = std::clamp(proportional, 50, 120), .spansScreen = true};
}

} // namespace platform::ads
