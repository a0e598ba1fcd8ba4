#include "ad_test_support.h"

#include "platform/ads/ad_sdk.h"
#include "platform/ads/interstitial_ad.h"

#include <atomic>
#include <thread>

namespace platform::ads::testing {
namespace {

using InitializationTest = AdNetworkTest;

TEST_F(InitializationTest, ReportsOnceOnTheSdkThreadWithTheAdapterMap) {
    std::atomic<int> reports{0};
    std::thread::id reportThread;
    AdapterStatusMap adapters;
    network->Initialize([&](const InitializationStatus& status) {
        ++reports;
        reportThread = std::this_thread::get_id();
        adapters = status.adapters;
    });
    Advance(10.0);
    network->Flush();

    EXPECT_EQ(reports, 1);
    EXPECT_NE(reportThread, std::this_thread::get_id());
    EXPECT_EQ(adapters, DefaultTestAdapters());
    ASSERT_EQ(adapters.size(), 2u);
    EXPECT_EQ(adapters.at("testnet.core").state, AdapterState::Ready);
    EXPECT_EQ(adapters.at("testnet.mediation.demo").state, AdapterState::NotReady);
}

TEST_F(InitializationTest, EveryCallGetsItsOwnReportWithTheConfiguredAdapters) {
    TestNetworkSettings settings = FastSettings();
    settings.adapters = {{"Only", {.state = AdapterState::Ready, .description = "ok", .latencyMillis = 3}}};
    network->SetSettings(settings);
    network->Initialize(events.Note("first"));
    // A null callback is accepted and reports nothing, and the reports around it keep their order.
    network->Initialize(nullptr);
    network->Initialize([&](const InitializationStatus& status) {
        events.Record("second " + status.adapters.begin()->first);
    });
    network->Flush();

    EXPECT_EQ(events.Names(), (std::vector<std::string>{"first", "second Only"}));
}

TEST(AdSdk, AdsWithoutANetworkUseTheProcessWideOneUntilShutdown) {
    const std::shared_ptr<TestAdNetwork> network = AdSdk::Network();
    EXPECT_EQ(AdSdk::Network(), network);
    std::atomic<int> reports{0};
    AdSdk::Initialize([&](const InitializationStatus&) { ++reports; });
    InterstitialAd ad(kInterstitialTestId);
    ad.LoadAd(AdRequest{});
    network->Tick(1.0);
    network->Flush();
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(ad.IsLoaded());

    AdSdk::Shutdown();
    EXPECT_FALSE(ad.IsLoaded());
    const std::shared_ptr<TestAdNetwork> fresh = AdSdk::Network();
    EXPECT_NE(fresh, network);
    AdSdk::Shutdown();
}

} // namespace
} // namespace platform::ads::testing
