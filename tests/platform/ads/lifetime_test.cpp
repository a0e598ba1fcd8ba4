#include "ad_test_support.h"

#include "engine/core/log.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/rewarded_ad.h"

#include <functional>
#include <future>
#include <memory>
#include <stdexcept>

namespace platform::ads::testing {
namespace {

using LifetimeTest = AdNetworkTest;

TEST_F(LifetimeTest, DestroyStopsEventsAndTakesTheAdOffScreen) {
    InterstitialAd loading(kInterstitialTestId, network);
    InterstitialAd shown(kInterstitialTestId, network);
    WatchAll(loading, events);
    WatchAll(shown, events);
    shown.LoadAd(AdRequest{});
    Advance(kLoadDelay);
    shown.Show();
    loading.LoadAd(AdRequest{});
    network->Flush();
    shown.Destroy();
    loading.Destroy();
    Advance(kLoadDelay);

    EXPECT_EQ(events.Names(), (std::vector<std::string>{"loaded", "opening"}));
    EXPECT_FALSE(network->Snapshot().fullScreen);
    EXPECT_FALSE(loading.IsLoaded());
    loading.LoadAd(AdRequest{});
    Advance(kLoadDelay);
    EXPECT_FALSE(loading.IsLoaded());
}

TEST_F(LifetimeTest, ADroppedRewardedAdStaysOnScreenUntilClosedButRaisesNothing) {
    auto ad = std::make_unique<RewardedAd>(kRewardedTestId, network);
    WatchAll(*ad, events);
    ad->LoadAd(AdRequest{});
    Advance(kLoadDelay);
    ad->Show();
    network->Flush();
    ad.reset();

    Advance(kCountdown);
    ASSERT_TRUE(network->Snapshot().fullScreen);
    EXPECT_TRUE(network->Snapshot().fullScreen->rewardGranted);
    const ScreenRect button = network->Snapshot().fullScreen->closeButton;
    EXPECT_TRUE(network->Tap(static_cast<float>(button.x), static_cast<float>(button.y)));
    network->Flush();
    EXPECT_FALSE(network->Snapshot().fullScreen);
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"loaded", "opening"}));
}

TEST_F(LifetimeTest, AListenerMayReplaceItsOwnAdWhileItsEventIsRaised) {
    // As a rewarded viewer does on close: drop the shown ad and load a fresh one.
    std::unique_ptr<RewardedAd> ad;
    std::function<void()> makeAd = [&] {
        ad = std::make_unique<RewardedAd>(kRewardedTestId, network);
        ad->Loaded().Add(events.Note("loaded"));
        ad->Closed().Add([&] {
            events.Record("closed");
            makeAd();
        });
        ad->LoadAd(AdRequest{});
    };
    makeAd();
    Advance(kLoadDelay);
    ad->Show();
    Advance(0.0);
    const ScreenRect button = network->Snapshot().fullScreen->closeButton;
    network->Tap(static_cast<float>(button.x), static_cast<float>(button.y));
    network->Flush();
    Advance(kLoadDelay);

    EXPECT_EQ(events.Names(), (std::vector<std::string>{"loaded", "closed", "loaded"}));
    EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(LifetimeTest, AThrowingListenerIsLoggedAndLaterEventsStillArrive) {
    engine::LogCapture log;
    InterstitialAd ad(kInterstitialTestId, network);
    ad.Loaded().Add([] { throw std::runtime_error("boom"); });
    ad.Opening().Add(events.Note("opening"));
    ad.LoadAd(AdRequest{});
    Advance(kLoadDelay);
    ad.Show();
    network->Flush();

    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"Test ad network: an event listener threw: boom"});
    EXPECT_EQ(events.Names(), std::vector<std::string>{"opening"});
}

TEST_F(LifetimeTest, FlushFromAListenerReportsTheMistakeInsteadOfHanging) {
    engine::LogCapture log;
    // The callback runs on the thread that Flush waits for, so waiting there could never end. The
    // inner call logs an error and returns, which lets the outer Flush finish.
    network->Initialize([&](const InitializationStatus&) { network->Flush(); });
    network->Flush();
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{
                  "Test ad network: Flush was called from the SDK's own thread and cannot wait."});
}

TEST_F(LifetimeTest, AfterShutdownNothingHappens) {
    InterstitialAd ad(kInterstitialTestId, network);
    WatchAll(ad, events);
    ad.LoadAd(AdRequest{});
    Advance(kLoadDelay);
    ad.Show();
    network->Shutdown();
    network->Shutdown();
    const std::vector<std::string> before = events.Names();

    ad.LoadAd(AdRequest{});
    network->Initialize(events.Note("initialised"));
    Advance(kLoadDelay);
    EXPECT_FALSE(network->Tap(0.0f, 0.0f));
    EXPECT_FALSE(ad.IsLoaded());
    EXPECT_FALSE(network->Snapshot().fullScreen);
    EXPECT_EQ(events.Names(), before);
}

TEST(AdNetworkLifetime, TheLastOwnerMayLetGoFromAListenerOnTheSdkThread) {
    auto network = std::make_shared<TestAdNetwork>();
    auto lastOwner = std::make_shared<std::shared_ptr<TestAdNetwork>>(network);
    auto mainLetGo = std::make_shared<std::promise<void>>();
    auto destroyed = std::make_shared<std::promise<void>>();
    // The promises and the owner are held by shared pointers because the listener may still be
    // finishing when the test function returns.
    network->Initialize([lastOwner, mainLetGo, destroyed](const InitializationStatus&) {
        mainLetGo->get_future().wait();
        lastOwner->reset();
        destroyed->set_value();
    });
    network.reset();
    // Released after this thread's own reference is gone, so the listener's reset drops the last
    // one and the network is destroyed on its own thread, which cannot join itself. If that
    // blocked, the wait below would hang.
    mainLetGo->set_value();
    destroyed->get_future().wait();
}

} // namespace
} // namespace platform::ads::testing
