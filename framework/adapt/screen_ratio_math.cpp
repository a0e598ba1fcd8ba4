/*
 * Sorts screens into ratio classes by testing the bounds from the tallest down, and finds a
 * class's match by searching the rows in order.
 */
#include "framework/adapt/screen_ratio_math.h"

namespace TOOLS {

std::optional<ScreenRatioType> ClassifyScreenRatio(PixelSize screen) {
    if (screen.width <= 0 || screen.height <= 0) {
        return std::nullopt;
    }
    const float ratio = static_cast<float>(screen.height) / static_cast<float>(screen.width);
    if (ratio >= 2.0f) {
        return ScreenRatioType::screen_18_9;
    }
    if (ratio >= 16.0f / 9.0f) {
        return ScreenRatioType::screen_16_9;
    }
    if (ratio >= 1.6f) {
        return ScreenRatioType::screen_16_10;
    }
    // Everything below 1.6 lands here, landscape screens included: 1920x1080 has a ratio of
    // 0.5625.
    return ScreenRatioType::screen_4_3;
}

std::optional<float> FindScreenMatch(const std::vector<ScreenAdaptConfig>& rows, ScreenRatioType tp) {
    for (const ScreenAdaptConfig& row : rows) {
        if (row.tp == tp) {
            return row.match;
        }
    }
    return std::nullopt;
}

} // namespace TOOLS
