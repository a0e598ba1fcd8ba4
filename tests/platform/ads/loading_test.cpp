#include "ad_test_support.h"

#include "platform/ads/banner_view.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/rewarded_ad.h"

#include <limits>
#include <memory>
#include <thread>

namespace platform::ads::testing {
namespace {

using LoadingTest = AdNetworkTest;

TEST_F(LoadingTest, TestUnitsLoadAfterTheDelayOnTheSdkThread) {
    InterstitialAd interstitial(kInterstitialTestId, network);
    RewardedAd rewarded("ca-app-pub-3940256099942544/1712485313", network);
    WatchAll(interstitial, events);
    WatchAll(rewarded, events);
    interstitial.LoadAd(AdRequest{});
    rewarded.LoadAd(AdRequest{});

    Advance(kLoadDelay / 2);
    EXPECT_FALSE(interstitial.IsLoaded());
    EXPECT_TRUE(events.Names().empty());

    Advance(kLoadDelay / 2);
    EXPECT_TRUE(interstitial.IsLoaded());
    EXPECT_TRUE(rewarded.IsLoaded());
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"loaded", "loaded"}));
    ASSERT_EQ(events.Threads().size(), 1u);
    EXPECT_NE(*events.Threads().begin(), std::this_thread::get_id());

    Advance(10.0);
    EXPECT_EQ(events.Names().size(), 2u);
}

TEST_F(LoadingTest, OtherIdentifiersFailToLoadWithAMessage) {
    const std::string unknown = "\": the test ad network fills only its test ad units.";
    struct Case {
        AdFormat format;
        std::string id;
        std::string message;
    };
    const Case cases[] = {
        {AdFormat::Banner, "unexpected_platform", "Invalid ad unit id \"unexpected_platform" + unknown},
        {AdFormat::Interstitial, "", "Invalid ad unit id \"" + unknown},
        {AdFormat::Rewarded, "ca-app-pub-1234/5678", "Invalid ad unit id \"ca-app-pub-1234/5678" + unknown},
        {AdFormat::Interstitial, kBannerTestId,
         "Ad unit \"ca-app-pub-3940256099942544/6300978111\" is a test unit for banner ads, not for "
         "interstitial ads."},
    };
    for (const Case& c : cases) {
        events.Clear();
        std::unique_ptr<BannerView> banner;
        std::unique_ptr<InterstitialAd> interstitial;
        std::unique_ptr<RewardedAd> rewarded;
        switch (c.format) {
        case AdFormat::Banner:
            banner = std::make_unique<BannerView>(c.id, AdSize{320, 50}, AdPosition::Top, network);
            WatchAll(*banner, events);
            banner->LoadAd(AdRequest{});
            break;
        case AdFormat::Interstitial:
            interstitial = std::make_unique<InterstitialAd>(c.id, network);
            WatchAll(*interstitial, events);
            interstitial->LoadAd(AdRequest{});
            break;
        case AdFormat::Rewarded:
            rewarded = std::make_unique<RewardedAd>(c.id, network);
            WatchAll(*rewarded, events);
            rewarded->LoadAd(AdRequest{});
            break;
        }
        Advance(kLoadDelay);
        const bool loaded = (interstitial && interstitial->IsLoaded()) || (rewarded && rewarded->IsLoaded());
        EXPECT_FALSE(loaded) << c.id;
        EXPECT_EQ(events.Names(), std::vector<std::string>{"failed:" + c.message}) << c.id;
        EXPECT_TRUE(network->Snapshot().banners.empty());
    }
}

TEST_F(LoadingTest, ABannerOfInvalidSizeFailsToLoad) {
    BannerView banner(kBannerTestId, AdSize::ScreenWideBanner(0), AdPosition::Bottom, network);
    WatchAll(banner, events);
    banner.LoadAd(AdRequest{});
    Advance(kLoadDelay);
    EXPECT_EQ(events.Names(), std::vector<std::string>{"failed:Invalid banner size 0x0."});
}

TEST_F(LoadingTest, ANewRequestReplacesOneStillPending) {
    InterstitialAd ad(kInterstitialTestId, network);
    WatchAll(ad, events);
    ad.LoadAd(AdRequest{});
    Advance(kLoadDelay / 2);
    ad.LoadAd(AdRequest{});
    Advance(kLoadDelay / 2);
    EXPECT_FALSE(ad.IsLoaded());
    Advance(kLoadDelay / 2);
    EXPECT_TRUE(ad.IsLoaded());
    EXPECT_EQ(events.Names(), std::vector<std::string>{"loaded"});
}

TEST_F(LoadingTest, InvalidTimesCountAsZeroAndInvalidTicksAreIgnored) {
    TestNetworkSettings settings = FastSettings();
    settings.loadDelaySeconds = -1.0;
    network->SetSettings(settings);
    EXPECT_EQ(network->Settings().loadDelaySeconds, 0.0);
    InterstitialAd immediate(kInterstitialTestId, network);
    immediate.LoadAd(AdRequest{});
    Advance(0.0);
    EXPECT_TRUE(immediate.IsLoaded());

    network->SetSettings(FastSettings());
    InterstitialAd delayed(kInterstitialTestId, network);
    delayed.LoadAd(AdRequest{});
    for (double step :
         {std::numeric_limits<double>::quiet_NaN(), -5.0, std::numeric_limits<double>::infinity()}) {
        Advance(step);
    }
    EXPECT_FALSE(delayed.IsLoaded());
    Advance(kLoadDelay);
    EXPECT_TRUE(delayed.IsLoaded());
}

} // namespace
} // namespace platform::ads::testing
