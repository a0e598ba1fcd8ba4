#include "ad_test_support.h"

#include "platform/ads/banner_view.h"

namespace platform::ads::testing {
namespace {

using BannerTest = AdNetworkTest;

std::vector<ScreenRect> BannerRects(const ScreenSnapshot& snapshot) {
    std::vector<ScreenRect> rects;
    for (const BannerOnScreen& banner : snapshot.banners) {
        rects.push_back(banner.rect);
    }
    return rects;
}

TEST_F(BannerTest, ALoadedBannerIsOnScreenAtItsPositionAndSize) {
    BannerView top(kBannerTestId, AdSize::ScreenWideBanner(720), AdPosition::Top, network);
    BannerView corner(kBannerTestId, AdSize{320, 50}, AdPosition::BottomRight, network);
    top.LoadAd(AdRequest{});
    corner.LoadAd(AdRequest{});
    EXPECT_TRUE(network->Snapshot().banners.empty());

    Advance(kLoadDelay);
    const ScreenSnapshot snapshot = network->Snapshot();
    EXPECT_EQ(snapshot.screenWidth, 720);
    EXPECT_EQ(snapshot.screenHeight, 1280);
    ASSERT_EQ(snapshot.banners.size(), 2u);
    EXPECT_EQ(snapshot.banners[0].adUnitId, kBannerTestId);
    EXPECT_EQ(snapshot.banners[0].position, AdPosition::Top);
    EXPECT_EQ(BannerRects(snapshot), (std::vector<ScreenRect>{{0, 0, 720, 113}, {400, 1230, 320, 50}}));

    network->SetScreenSize(1080, 1920);
    EXPECT_EQ(BannerRects(network->Snapshot()),
              (std::vector<ScreenRect>{{0, 0, 1080, 170}, {760, 1870, 320, 50}}))
        << "the adaptive banner spans the larger screen; the fixed one keeps its size";
}

TEST_F(BannerTest, HideAndShowTakeItOffAndBackWithoutReloading) {
    BannerView banner(kBannerTestId, AdSize{320, 50}, AdPosition::Bottom, network);
    WatchAll(banner, events);
    banner.Hide();
    banner.LoadAd(AdRequest{});
    Advance(kLoadDelay);
    EXPECT_TRUE(network->Snapshot().banners.empty());

    banner.Show();
    EXPECT_EQ(network->Snapshot().banners.size(), 1u);
    banner.Hide();
    EXPECT_TRUE(network->Snapshot().banners.empty());
    EXPECT_FALSE(network->Tap(360.0f, 1260.0f));
    banner.Show();
    EXPECT_EQ(network->Snapshot().banners.size(), 1u);
    EXPECT_EQ(events.Names(), std::vector<std::string>{"loaded"});
}

TEST_F(BannerTest, ATapOnTheBannerOpensItAndComesBack) {
    BannerView banner(kBannerTestId, AdSize{320, 50}, AdPosition::Bottom, network);
    WatchAll(banner, events);
    banner.LoadAd(AdRequest{});
    Advance(kLoadDelay);
    events.Clear();

    EXPECT_FALSE(network->Tap(360.0f, 100.0f));
    EXPECT_TRUE(network->Tap(360.0f, 1260.0f));
    network->Flush();
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"opening", "leaving", "closed"}));
}

TEST_F(BannerTest, DestroyTakesItOffScreenAndStopsItsEvents) {
    BannerView shown(kBannerTestId, AdSize{320, 50}, AdPosition::Top, network);
    BannerView loading(kBannerTestId, AdSize{320, 50}, AdPosition::Bottom, network);
    WatchAll(shown, events);
    WatchAll(loading, events);
    shown.LoadAd(AdRequest{});
    Advance(kLoadDelay);
    loading.LoadAd(AdRequest{});
    events.Clear();

    shown.Destroy();
    loading.Destroy();
    EXPECT_TRUE(network->Snapshot().banners.empty());
    EXPECT_FALSE(network->Tap(360.0f, 25.0f));
    loading.LoadAd(AdRequest{});
    Advance(kLoadDelay);
    EXPECT_TRUE(network->Snapshot().banners.empty());
    EXPECT_TRUE(events.Names().empty());
}

} // namespace
} // namespace platform::ads::testing
