/*
 * Follows ad reports from the simulated network through the viewers to their listeners and log
 * lines. Some tests start the manager with StartAds and look up the viewers it made by object
 * name, while others place a viewer on an object of their own. Reports reach listeners only as
 * frames run, so each expectation about an event follows a Step or StepUntil.
 */
#include "ads_fixture.h"

#include "engine/core/game_object.h"
#include "framework/ads/ad_manager.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace TOOLS {
namespace {

using platform::ads::AdPosition;
using ::testing::ElementsAre;

class AdViewersTest : public ads_test::AdsTest {};

TEST_F(AdViewersTest, ClosingAnInterstitialRaisesClosedBeforeTheNextAdLoads) {
    AdManager& ads = StartAds();
    auto* viewer = FindViewer<InterstitialViewer>("_DefaultInterstitialViewer");
    std::vector<std::string> events;
    viewer->onAdLoadedEvent->AddListener([&] { events.push_back("loaded"); });
    viewer->onAdOpenedEvent->AddListener([&] { events.push_back("opened"); });
    viewer->onAdClosedEvent->AddListener([&] { events.push_back("closed"); });
    // The test requests no load itself; StartAds already led to one, and the ad has to be loaded
    // before it can be shown.
    StepUntil([&] { return !events.empty(); });
    ads.ShowInterstitial();
    // Waits for the ad on screen as well as the second event, because TapClose needs a shown ad to
    // find its button.
    StepUntil([&] { return FullScreenShown() && events.size() == 2; });
    TapClose();
    // The fourth event is the load of the next ad, which starts without a request from the test.
    StepUntil([&] { return events.size() == 4; });
    EXPECT_THAT(events, ElementsAre("loaded", "opened", "closed", "loaded"));
    EXPECT_THAT(log.Texts(engine::LogLevel::Info),
                ::testing::IsSupersetOf(
                    {"InterstitialAd alias=passlevel opened", "InterstitialAd alias=passlevel closed"}));
}

TEST_F(AdViewersTest, ARewardedAdThatCannotShowReportsAFailedLoad) {
    StartAds();
    auto* viewer = FindViewer<RewardViewer>("_DefaultRewardViewer");
    int failedToLoad = 0;
    viewer->onAdFailedToLoadEvent->AddListener([&] { ++failedToLoad; });
    viewer->onAdFailedToShowEvent->AddListener([] { ADD_FAILURE() << "failed to show is never raised"; });
    viewer->LoadRewardAd("bonus");
    // No frame runs between load and show, so the 0.05 s load delay cannot have passed and the
    // show is refused.
    viewer->ShowRewardAd();
    StepUntil([&] { return failedToLoad == 1; });
    EXPECT_TRUE(Logged("RewardedAd alias=bonus failed to load:The ad is not loaded yet."));
}

TEST_F(AdViewersTest, EventsOfAnAdDestroyedBeforeTheyAreHandledAreDropped) {
    AdManager& ads = StartAds();
    auto* viewer = FindViewer<BannerViewer>("_DefaultBannerViewer");
    int loaded = 0;
    viewer->onAdLoadedEvent->AddListener([&] { ++loaded; });
    ads.ShowBanner(AdPosition::Bottom, "");
    // The SDK reports the load, but the banner is closed before the report reaches the main thread.
    network->Tick(1.0);
    network->Flush();
    ads.CloseBanner();
    // Gives the report of the closed banner several frames in which it could still arrive; without
    // them the checks below would pass trivially.
    Step(5);
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(Logged("BannerAd alias=banner loaded"));
}

TEST_F(AdViewersTest, AViewerPlacedByHandStartsAndServesThroughTheAdManager) {
    BannerViewer& viewer = engine::GameObject::Create("placed").AddComponent<BannerViewer>();
    int started = 0;
    viewer.onStartEvent->AddListener([&] { ++started; });
    // Set before the first frame, in which the viewer starts. The empty alias passed to ShowBanner
    // below falls back to this one, as the logged "home" shows.
    viewer.bannerAlias = "home";
    Step();
    EXPECT_EQ(started, 1);
    viewer.ShowBanner("", AdPosition::BottomLeft);
    StepUntil([&] { return Logged("BannerAd alias=home loaded"); });
    ASSERT_EQ(network->Snapshot().banners.size(), 1u);
    EXPECT_EQ(network->Snapshot().banners[0].position, AdPosition::BottomLeft);
}

TEST_F(AdViewersTest, AViewerWithoutSettingsLogsAnErrorAndRequestsNothing) {
    RemoveSettings();
    InterstitialViewer& viewer = engine::GameObject::Create("placed").AddComponent<InterstitialViewer>();
    viewer.LoadInterstitial("bonus");
    // ElementsAre demands exactly this one error, so a second message would fail the test too.
    EXPECT_THAT(
        log.Texts(engine::LogLevel::Error),
        ElementsAre("TOOLS.InterstitialViewer: no ad unit settings (resource \"AdmobUnitIdSettings\" not "
                    "found), so nothing is requested for alias=bonus"));
    viewer.ShowInterstitial();
    Step(10);
    EXPECT_TRUE(log.Texts(engine::LogLevel::Info).empty());
    EXPECT_FALSE(FullScreenShown());
}

} // namespace
} // namespace TOOLS
