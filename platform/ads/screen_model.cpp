#include "platform/ads/screen_model.h"

#include <algorithm>
#include <cmath>

namespace platform::ads {
namespace {

int Side(int length) {
    return std::clamp(length, 0, kMaxScreenSide);
}

} // namespace

ScreenRect BannerRect(AdPosition position, AdSize size, int screenWidth, int screenHeight) {
    screenWidth = Side(screenWidth);
    screenHeight = Side(screenHeight);
    if (size.spansScreen && size.width > 0 && screenWidth != size.width) {
        const double scale = static_cast<double>(screenWidth) / size.width;
        size = AdSize{screenWidth, static_cast<int>(std::lround(std::clamp(
                                       size.height * scale, 0.0, static_cast<double>(kMaxScreenSide))))};
    }
    size = AdSize{Side(size.width), Side(size.height)};
    const int left = 0;
    const int centreX = (screenWidth - size.width) / 2;
    const int right = screenWidth - size.width;
    const int top = 0;
    const int centreY = (screenHeight - size.height) / 2;
    const int bottom = screenHeight - size.height;
    const auto at = [&](int x, int y) { return ScreenRect{x, y, size.width, size.height}; };
    switch (position) {
    case AdPosition::Top:
        return at(centreX, top);
    case AdPosition::Bottom:
        return at(centreX, bottom);
    case AdPosition::TopLeft:
        return at(left, top);
    case AdPosition::TopRight:
        return at(right, top);
    case AdPosition::BottomLeft:
        return at(left, bottom);
    case AdPosition::BottomRight:
        return at(right, bottom);
    case AdPosition::Center:
        return at(centreX, centreY);
    }
    return at(centreX, bottom);
}

ScreenRect CloseButtonRect(int screenWidth, int screenHeight) {
    screenWidth = Side(screenWidth);
    screenHeight = Side(screenHeight);
    // At 720x1280 the side is 72 and the margin 18, giving x 630 and y 18.
    const int side = std::max(32, std::min(screenWidth, screenHeight) / 10);
    const int margin = side / 4;
    return ScreenRect{screenWidth - side - margin, margin, side, side};
}

} // namespace platform::ads
