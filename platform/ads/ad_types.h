#pragma once
// Plain values that cross the advertising SDK's interface: where a banner sits, how large it is, what
// a request carries, what a failure says and what a reward grants.

#include <string>

namespace platform::ads {

// Screen anchors a banner can be placed at.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A banner size in screen pixels.
struct AdSize {
    int width = 0;
    int height = 0;
    // A screen-wide banner spans the screen: when the screen's width changes (a desktop window
    // resized), it is drawn as wide as the screen, its height in proportion.
    bool spansScreen = false;

    // The banner that spans a strip of `width` pixels: the standard banner's 320:50
    // proportions, kept between 50 and 120 pixels high. A width of 0 or less gives an invalid size.
    static AdSize ScreenWideBanner(int width);

    bool IsValid() const { return width > 0 && height > 0; }
    bool operator==(const AdSize&) const = default;
};

// An ad request. The test network serves every request alike, so the default request carries
// nothing.
struct AdRequest {};

// Why an ad failed to load or to show.
struct AdError {
    std::string message;
};

// What a rewarded ad grants once it has been watched.
struct Reward {
    std::string type;
    double amount = 0.0;
    bool operator==(const Reward&) const = default;
};

} // namespace platform::ads
