#include "platform/ads/ad_types.h"
#include "platform/ads/screen_model.h"

#include <gtest/gtest.h>

#include <limits>

namespace platform::ads {
namespace {

TEST(AdaptiveBannerSize, FollowsTheWidthWithinTheHeightBounds) {
    struct Case {
        int width;
        AdSize expected;
    };
    const Case cases[] = {
        {320, {320, 50, true}},
        {720, {720, 113, true}},
        {100, {100, 50, true}},
        {1080, {1080, 120, true}},
        {0, {0, 0}},
        {-20, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdSize::ScreenWideBanner(c.width), c.expected) << "width " << c.width;
    }
    EXPECT_FALSE(AdSize::ScreenWideBanner(0).IsValid());
}

TEST(BannerRect, PlacesTheBannerAtEachPosition) {
    const AdSize size{300, 50};
    struct Case {
        AdPosition position;
        ScreenRect expected;
    };
    // Centring gives x = (720 - 300) / 2 = 210 and y = (1280 - 50) / 2 = 615; the far edges give
    // 420 and 1230.
    const Case cases[] = {
        {AdPosition::Top, {210, 0, 300, 50}},         {AdPosition::Bottom, {210, 1230, 300, 50}},
        {AdPosition::TopLeft, {0, 0, 300, 50}},       {AdPosition::TopRight, {420, 0, 300, 50}},
        {AdPosition::BottomLeft, {0, 1230, 300, 50}}, {AdPosition::BottomRight, {420, 1230, 300, 50}},
        {AdPosition::Center, {210, 615, 300, 50}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BannerRect(c.position, size, 720, 1280), c.expected) << static_cast<int>(c.position);
    }
}

TEST(BannerRect, AnAdaptiveBannerSpansTheScreenAsItsWidthChanges) {
    const AdSize adaptive = AdSize::ScreenWideBanner(720);
    EXPECT_EQ(BannerRect(AdPosition::Top, adaptive, 720, 1280), (ScreenRect{0, 0, 720, 113}));
    EXPECT_EQ(BannerRect(AdPosition::Top, adaptive, 360, 640), (ScreenRect{0, 0, 360, 57}))
        << "a window made half as large: the banner with it, keeping its shape";
    EXPECT_EQ(BannerRect(AdPosition::Bottom, adaptive, 1440, 2560), (ScreenRect{0, 2334, 1440, 226}));
    EXPECT_EQ(BannerRect(AdPosition::Top, AdSize{320, 50}, 640, 1280), (ScreenRect{160, 0, 320, 50}))
        << "a fixed size stays as it is";
}

TEST(BannerRect, BoundsAbsurdSidesInsteadOfOverflowing) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Each side is bounded before the subtraction: the screen width becomes 0 and the banner width
    // kMaxScreenSide, so x is 0 - kMaxScreenSide. The height of -5 becomes 0, which leaves y at
    // kMaxScreenSide.
    EXPECT_EQ(BannerRect(AdPosition::BottomRight, AdSize{kMax, -5}, kMin, kMax),
              (ScreenRect{-kMaxScreenSide, kMaxScreenSide, kMaxScreenSide, 0}));
    EXPECT_EQ(CloseButtonRect(kMax, kMax).width, kMaxScreenSide / 10);
    EXPECT_FALSE((ScreenRect{kMax, kMax, kMax, kMax}).Contains(0.0f, 0.0f));
}

TEST(CloseButtonRect, SitsInTheTopRightCornerAndKeepsATappableSize) {
    EXPECT_EQ(CloseButtonRect(720, 1280), (ScreenRect{630, 18, 72, 72}));
    // A tenth of either side would be too small to tap, so the button stays at 32 with a margin of
    // 8: x = 200 - 32 - 8 = 160.
    EXPECT_EQ(CloseButtonRect(200, 100), (ScreenRect{160, 8, 32, 32}));
}

TEST(ScreenRect, ContainsItsInsideOnly) {
    const ScreenRect rect{10, 20, 30, 40};
    EXPECT_TRUE(rect.Contains(10.0f, 20.0f));
    EXPECT_TRUE(rect.Contains(39.9f, 59.9f));
    // Left and top edges belong to the rectangle, right and bottom do not: x = 10 + 30 = 40 is
    // already outside.
    EXPECT_FALSE(rect.Contains(40.0f, 30.0f));
    EXPECT_FALSE(rect.Contains(15.0f, 60.0f));
    EXPECT_FALSE(rect.Contains(9.9f, 30.0f));
}

} // namespace
} // namespace platform::ads
