#include "ad_test_support.h"

#include "platform/ads/interstitial_ad.h"
#include "platform/ads/rewarded_ad.h"

namespace platform::ads::testing {
namespace {

class FullScreenTest : public AdNetworkTest {
protected:
    // Starts again from FastSettings, so any other setting a test changed earlier is lost. Call it
    // before further changes.
    void SetAutoClose(double seconds) {
        TestNetworkSettings settings = FastSettings();
        settings.autoCloseSeconds = seconds;
        network->SetSettings(settings);
    }

    template <typename Ad> void LoadWatched(Ad& ad) {
        WatchAll(ad, events);
        ad.LoadAd(AdRequest{});
        Advance(kLoadDelay);
        events.Clear();
    }

    void TapCloseButton() {
        // Assumes the 720x1280 screen. The button is then at (630, 18), and one pixel inward gives
        // a tap at (631, 19).
        const ScreenRect button = CloseButtonRect(720, 1280);
        EXPECT_TRUE(network->Tap(static_cast<float>(button.x + 1), static_cast<float>(button.y + 1)));
        network->Flush();
    }
};

TEST_F(FullScreenTest, InterstitialOpensAndClosesByATapOnItsCloseButton) {
    InterstitialAd ad(kInterstitialTestId, network);
    LoadWatched(ad);
    ad.Show();
    network->Flush();
    EXPECT_EQ(events.Names(), std::vector<std::string>{"opening"});
    // Showing uses the load up: the ad must be loaded again before another Show.
    EXPECT_FALSE(ad.IsLoaded());
    const std::optional<FullScreenOnScreen> shown = network->Snapshot().fullScreen;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->kind, FullScreenKind::Interstitial);
    EXPECT_EQ(shown->adUnitId, kInterstitialTestId);
    EXPECT_EQ(shown->closeButton, CloseButtonRect(720, 1280));

    // The overlay takes every tap, but only the close button closes it.
    EXPECT_TRUE(network->Tap(360.0f, 640.0f));
    // With no automatic close set, even a minute leaves the overlay up.
    Advance(60.0);
    EXPECT_TRUE(network->Snapshot().fullScreen);

    TapCloseButton();
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"opening", "closed"}));
    EXPECT_FALSE(network->Snapshot().fullScreen);
    // With the overlay gone, the same point that was taken above now hits nothing.
    EXPECT_FALSE(network->Tap(360.0f, 640.0f));
}

TEST_F(FullScreenTest, HeadlessRunsCloseTheAdByThemselves) {
    SetAutoClose(2.0);
    InterstitialAd ad(kInterstitialTestId, network);
    LoadWatched(ad);
    ad.Show();
    Advance(1.5);
    EXPECT_TRUE(network->Snapshot().fullScreen);
    Advance(0.5);
    EXPECT_FALSE(network->Snapshot().fullScreen);
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"opening", "closed"}));

    // Reloaded after the close, it shows again.
    ad.LoadAd(AdRequest{});
    Advance(kLoadDelay);
    ad.Show();
    Advance(2.0);
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"opening", "closed", "loaded", "opening", "closed"}));
}

TEST_F(FullScreenTest, AnInterstitialThatCannotShowStaysQuiet) {
    InterstitialAd notLoaded(kInterstitialTestId, network);
    InterstitialAd first(kInterstitialTestId, network);
    InterstitialAd second(kInterstitialTestId, network);
    WatchAll(notLoaded, events);
    LoadWatched(first);
    LoadWatched(second);
    notLoaded.Show();
    first.Show();
    second.Show();
    network->Flush();

    // The single "opening" belongs to the first ad. Interstitials have no event for a refused
    // show, so the other two leave no trace.
    EXPECT_EQ(events.Names(), std::vector<std::string>{"opening"});
    // A refused show does not use up the load, so the second ad can still be shown later.
    EXPECT_TRUE(second.IsLoaded());
}

TEST_F(FullScreenTest, RewardIsGrantedAfterTheCountdownWithItsTypeAndAmount) {
    TestNetworkSettings settings = FastSettings();
    settings.reward = {.type = "gems", .amount = 25.0};
    network->SetSettings(settings);
    RewardedAd ad(kRewardedTestId, network);
    LoadWatched(ad);
    Reward granted;
    ad.RewardEarned().Add([&](const Reward& reward) { granted = reward; });
    ad.Show();
    network->Flush();
    ASSERT_TRUE(network->Snapshot().fullScreen);
    EXPECT_EQ(network->Snapshot().fullScreen->kind, FullScreenKind::Rewarded);
    EXPECT_DOUBLE_EQ(network->Snapshot().fullScreen->rewardSecondsLeft, kCountdown);

    Advance(kCountdown / 2);
    EXPECT_DOUBLE_EQ(network->Snapshot().fullScreen->rewardSecondsLeft, kCountdown / 2);
    EXPECT_EQ(events.Names(), std::vector<std::string>{"opening"});

    Advance(kCountdown / 2);
    EXPECT_EQ(granted, (Reward{.type = "gems", .amount = 25.0}));
    EXPECT_TRUE(network->Snapshot().fullScreen->rewardGranted);
    EXPECT_EQ(network->Snapshot().fullScreen->rewardSecondsLeft, 0.0);
    Advance(kCountdown);
    TapCloseButton();
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"opening", "reward:gems:25", "closed"}));
}

TEST_F(FullScreenTest, ClosingBeforeTheCountdownForfeitsTheReward) {
    RewardedAd ad(kRewardedTestId, network);
    LoadWatched(ad);
    ad.Show();
    Advance(kCountdown / 2);
    TapCloseButton();
    // Passes the moment the reward would have fallen due, to show that closing at 0.5 of 1.0
    // seconds cancelled it and did not just delay it.
    Advance(kCountdown);
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"opening", "closed"}));
}

TEST_F(FullScreenTest, AutoCloseAtTheEndOfTheCountdownStillGrantsTheReward) {
    SetAutoClose(kCountdown);
    RewardedAd ad(kRewardedTestId, network);
    LoadWatched(ad);
    ad.Show();
    // One tick covers both the end of the countdown and the automatic close, due at the same 1.0
    // second. The reward has to come first, or the close would forfeit it.
    Advance(10.0);
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"opening", "reward:coins:10", "closed"}));
}

TEST_F(FullScreenTest, ARewardedAdThatCannotShowRaisesFailedToShow) {
    RewardedAd notLoaded(kRewardedTestId, network);
    WatchAll(notLoaded, events);
    notLoaded.Show();
    network->Flush();
    EXPECT_EQ(events.Names(), std::vector<std::string>{"failedToShow:The ad is not loaded yet."});

    InterstitialAd interstitial(kInterstitialTestId, network);
    RewardedAd rewarded(kRewardedTestId, network);
    LoadWatched(interstitial);
    LoadWatched(rewarded);
    interstitial.Show();
    rewarded.Show();
    network->Flush();
    EXPECT_EQ(events.Names(),
              (std::vector<std::string>{"opening", "failedToShow:Another full-screen ad is already "
                                                   "showing."}));
    EXPECT_TRUE(rewarded.IsLoaded());
}

} // namespace
} // namespace platform::ads::testing
