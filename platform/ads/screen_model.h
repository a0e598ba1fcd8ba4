#pragma once
// What the player sees of the ads: a copy of the SDK's screen model that the engine draws each frame,
// and the layout rules that place banners and the full-screen close button. Screen pixels, origin at
// the top-left corner, y downwards.

#include "platform/ads/ad_types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ads {

// The text drawn on every strip and overlay, so that no test ad passes for a real one.
inline constexpr std::string_view kTestAdLabel = "Test Ad";

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Contains(float px, float py) const {
        // In double, so that no sum of two ints can overflow.
        const double left = x;
        const double top = y;
        return px >= left && px < left + width && py >= top && py < top + height;
    }
    bool operator==(const ScreenRect&) const = default;
};

enum class FullScreenKind { Interstitial, Rewarded };

struct BannerOnScreen {
    std::string adUnitId;
    AdPosition position = AdPosition::Bottom;
    ScreenRect rect;
};

struct FullScreenOnScreen {
    FullScreenKind kind = FullScreenKind::Interstitial;
    std::string adUnitId;
    ScreenRect closeButton;
    // Rewarded only: seconds of watching left before the reward is granted.
    double rewardSecondsLeft = 0.0;
    bool rewardGranted = false;
};

struct ScreenSnapshot {
    int screenWidth = 0;
    int screenHeight = 0;
    // Loaded, visible banners in the order their views were made; later ones lie on top.
    std::vector<BannerOnScreen> banners;
    // The full-screen ad being shown, drawn over everything else.
    std::optional<FullScreenOnScreen> fullScreen;
};

// Sides beyond this are taken as this, and negative ones as 0, so that the layout sums stay in range.
inline constexpr int kMaxScreenSide = 1 << 16;

// A banner that spans the screen is as wide as the screen now, whatever width it was made for.
ScreenRect BannerRect(AdPosition position, AdSize size, int screenWidth, int screenHeight);

// A square in the top-right corner, a tenth of the screen's shorter side and at least 32 pixels.
ScreenRect CloseButtonRect(int screenWidth, int screenHeight);

} // namespace platform::ads
