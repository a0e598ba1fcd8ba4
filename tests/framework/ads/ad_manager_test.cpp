#include "ads_fixture.h"

#include "engine/core/game_object.h"
#include "framework/ads/ad_manager.h"

#include <gmock/gmock.h>

#include <string>
#include <thread>
#include <vector>

namespace TOOLS {
namespace {

using ads_test::kBannerAndroidTestId;
using platform::ads::AdPosition;
using ::testing::ElementsAre;

class AdManagerTest : public ads_test::AdsTest {};

TEST_F(AdManagerTest, ReadyReportLogsTheAdaptersMakesTheViewersAndRequestsTheFullScreenAds) {
    AdManager& ads = AdManager::GetInstance();
    bool completed = false;
    ads.InitAds([&] { completed = true; });
    StepUntil([&] { return completed; });

    // The adapter map comes in name order.
    EXPECT_THAT(log.Texts(engine::LogLevel::Info),
                ::testing::IsSupersetOf({"Adapter: testnet.mediation.demo state is not ready.",
                                         "Adapter: testnet.core state is ready."}));
    std::vector<std::string> children;
    for (engine::Transform* child : ads.transform().children()) {
        children.push_back(child->gameObject().Name());
    }
    EXPECT_THAT(children,
                ElementsAre("_DefaultBannerViewer", "_DefaultInterstitialViewer", "_DefaultRewardViewer"));

    StepUntil([&] {
        return Logged("InterstitialAd alias=passlevel loaded") && Logged("RewardedAd alias=reward loaded");
    });
    EXPECT_TRUE(ads.IsRewardVideoReady());
    EXPECT_TRUE(network->Snapshot().banners.empty()) << "no banner is requested before ShowBanner";
}

TEST_F(AdManagerTest, ShowBannerBeforeTheSdkIsReadyDoesNothingAndIsNotQueued) {
    AdManager& ads = AdManager::GetInstance();
    ads.InitAds(nullptr);
    ads.ShowBanner(AdPosition::Top, "");
    Step();
    // The SDK is initialising now.
    ASSERT_EQ(FindViewer<BannerViewer>("_DefaultBannerViewer"), nullptr);
    ads.ShowBanner(AdPosition::Top, "");
    StepUntil([] { return FindViewer<BannerViewer>("_DefaultBannerViewer") != nullptr; });
    // Ten further steps give a wrongly queued banner time to load before its absence is checked.
    Step(10);
    EXPECT_TRUE(network->Snapshot().banners.empty());
    EXPECT_FALSE(Logged("BannerAd alias=banner loaded"));
}

TEST_F(AdManagerTest, BannerLoadsAndShowsAtTheTopAndASecondShowReplacesIt) {
    AdManager& ads = StartAds();
    ads.ShowBanner(AdPosition::Top, "");
    StepUntil([&] { return !network->Snapshot().banners.empty(); });
    // Copied out of the snapshot, which is a temporary and is gone after this statement.
    const platform::ads::BannerOnScreen banner = network->Snapshot().banners.at(0);
    EXPECT_EQ(banner.position, AdPosition::Top);
    EXPECT_EQ(banner.adUnitId, kBannerAndroidTestId);
    // A top banner starts at y = 0, so banner rectangles are measured from the top edge.
    EXPECT_EQ(banner.rect.y, 0);
    StepUntil([&] { return Logged("BannerAd alias=banner loaded"); });

    // "banner" given outright is the same as the default; the old view is gone before the new loads.
    ads.ShowBanner(AdPosition::Top, "banner");
    // Checked without a step in between: ShowBanner removes the old view before it returns.
    EXPECT_TRUE(network->Snapshot().banners.empty());
    // The log still holds the first load, so the new one is the second line.
    StepUntil([&] { return LoggedCount("BannerAd alias=banner loaded") == 2; });
    EXPECT_EQ(network->Snapshot().banners.size(), 1u);

    ads.CloseBanner();
    EXPECT_TRUE(network->Snapshot().banners.empty());
}

TEST_F(AdManagerTest, AnEmptyInterstitialAliasGoesBackToTheDefault) {
    AdManager& ads = StartAds();
    auto* viewer = FindViewer<InterstitialViewer>("_DefaultInterstitialViewer");
    ads.LoadInterstitial("bonus");
    // The alias changes at once, while the load it starts is only reported after some steps.
    EXPECT_EQ(viewer->interstitialAlias, "bonus");
    StepUntil([&] { return Logged("InterstitialAd alias=bonus loaded"); });
    ads.LoadInterstitial("");
    EXPECT_EQ(viewer->interstitialAlias, "passlevel");
    // The default ad may already have been logged as loaded during start-up. Without clearing, the
    // wait below could end on that old line.
    log.Clear();
    StepUntil([&] { return Logged("InterstitialAd alias=passlevel loaded"); });
}

TEST_F(AdManagerTest, AOneShotRewardCallbackRunsOnceThenTheEventListGetsTheReward) {
    AdManager& ads = StartAds();
    auto* viewer = FindViewer<RewardViewer>("_DefaultRewardViewer");
    std::vector<std::string> rewards;
    viewer->onRewardCompleteEvent->AddListener(
        [&](const platform::ads::Reward& reward) { rewards.push_back("event:" + reward.type); });

    // A show before the ad is ready fails and would leave the callback waiting for a later reward.
    StepUntil([&] { return ads.IsRewardVideoReady(); });
    ads.ShowReward(
        [&](const platform::ads::Reward& reward) { rewards.push_back("callback:" + reward.type); });
    StepUntil([&] { return rewards.size() == 1; });
    EXPECT_TRUE(Logged("HandleRewardedAdRewarded event received for 10 coins"));
    TapClose();
    // Closing makes and loads a new ad object by itself.
    StepUntil([&] { return ads.IsRewardVideoReady(); });

    // Goes through the viewer and so sets no new callback. The first one is used up, which leaves
    // this reward to the event list.
    viewer->ShowRewardAd();
    StepUntil([&] { return rewards.size() == 2; });
    // Exactly two entries: the first reward must not have reached the event listener as well.
    EXPECT_THAT(rewards, ElementsAre("callback:coins", "event:coins"));
}

TEST_F(AdManagerTest, ARewardCallbackWaitsForTheNextRewardWhenNoneFollows) {
    AdManager& ads = StartAds();
    std::vector<double> rewards;
    // Not loaded yet: the show fails, and the callback stays set.
    ads.ShowReward([&](const platform::ads::Reward& reward) { rewards.push_back(reward.amount); });
    StepUntil([&] { return Logged("RewardedAd alias=reward failed to load:The ad is not loaded yet."); });
    StepUntil([&] { return ads.IsRewardVideoReady(); });
    // Calling ShowReward on the manager again would replace the waiting callback, so the viewer is
    // used to show that the old one survived the failure.
    FindViewer<RewardViewer>("_DefaultRewardViewer")->ShowRewardAd();
    StepUntil([&] { return !rewards.empty(); });
    EXPECT_THAT(rewards, ElementsAre(10.0));
}

TEST_F(AdManagerTest, InitAdsTwiceReusesTheViewersAndRequestsTheFullScreenAdsAgain) {
    AdManager& ads = StartAds();
    // The first loads have to be logged before the second InitAds, so that a count of two below
    // can only be reached by new requests.
    StepUntil([&] {
        return Logged("InterstitialAd alias=passlevel loaded") && Logged("RewardedAd alias=reward loaded");
    });
    auto* banner = FindViewer<BannerViewer>("_DefaultBannerViewer");

    int completions = 0;
    ads.InitAds([&] { ++completions; });
    StepUntil([&] { return completions == 1; });
    // Still three children, and the same banner object, so the viewers were found again and not
    // duplicated.
    EXPECT_EQ(ads.transform().childCount(), 3u);
    EXPECT_EQ(FindViewer<BannerViewer>("_DefaultBannerViewer"), banner);
    StepUntil([&] { return LoggedCount("InterstitialAd alias=passlevel loaded") == 2; });
    StepUntil([&] { return LoggedCount("RewardedAd alias=reward loaded") == 2; });
}

// Counts calls of a method bound in scene data.
class FailureCounter : public engine::Component {
    ENGINE_COMPONENT(FailureCounter, "Test.FailureCounter", engine::Component)
public:
    // Makes the method known by name, because the listener bound below refers to it by the string
    // "Count".
    static void Reflect(engine::TypeBuilder<FailureCounter>& t) { t.Method("Count", &FailureCounter::Count); }
    void Count() { ++count; }
    int count = 0;
};

TEST_F(AdManagerTest, ARegisteredBannerFailCallbackReplacesTheCodeAddedOnesOnly) {
    // Outside testing mode the simulated phone has no banner identifier: the load fails.
    WriteSettings(
        R"({"isTesting": false, "bannerIds": [{"alias": "banner", "androidId": "", "iosId": ""}]})");
    engine::RegisterType<FailureCounter>();
    AdManager& ads = StartAds();
    auto* viewer = FindViewer<BannerViewer>("_DefaultBannerViewer");
    FailureCounter& bound = engine::GameObject::Create("bound").AddComponent<FailureCounter>();
    // A list the scene left out is made; a listener bound in scene data stays through the second call.
    viewer->onAdFailedToLoadEvent = std::nullopt;
    ads.RegisterBannerLoadFailCallback([] { ADD_FAILURE() << "the first callback was replaced"; });
    viewer->onAdFailedToLoadEvent->persistent.push_back({.target = bound, .method = "Count", .argument = {}});
    int second = 0;
    ads.RegisterBannerLoadFailCallback([&] { ++second; });

    ads.ShowBanner(AdPosition::Bottom, "");
    StepUntil([&] { return second == 1; });
    EXPECT_EQ(bound.count, 1);
    EXPECT_TRUE(
        Logged("BannerAd alias=banner failed to load:Invalid ad unit id \"unexpected_platform\": the test ad "
               "network fills only its test ad units."));
}

TEST_F(AdManagerTest, AFormatSwitchedOffHasNoViewerAndItsCallsDoNothing) {
    WriteSettings(R"({"rewardedEnable": false})");
    AdManager& ads = AdManager::GetInstance();
    bool completed = false;
    ads.InitAds([&] { completed = true; });
    StepUntil([&] { return completed; });
    EXPECT_EQ(ads.transform().Find("_DefaultRewardViewer"), nullptr);
    // With no viewer to pass them to, these calls must return quietly and leave nothing for the
    // following steps to show.
    ads.ShowReward([](const platform::ads::Reward&) {});
    ads.ReloadVideo();
    Step(10);
    EXPECT_FALSE(ads.IsRewardVideoReady());
    EXPECT_FALSE(FullScreenShown());
}

TEST_F(AdManagerTest, WithoutTheSettingsAssetNoViewerIsMadeAndTheCallerStillHearsBack) {
    RemoveSettings();
    AdManager& ads = AdManager::GetInstance();
    bool completed = false;
    ads.InitAds([&] { completed = true; });
    // Checked before any step, so the error is logged inside InitAds itself. It must also be the
    // only error.
    EXPECT_THAT(
        log.Texts(engine::LogLevel::Error),
        ElementsAre("TOOLS.AdManager: no ad unit settings (resource \"AdmobUnitIdSettings\" not found), so "
                    "no ad viewer is made"));
    // Completion is still reported, so a caller that waits for ads before going on does not hang.
    StepUntil([&] { return completed; });
    EXPECT_EQ(ads.transform().childCount(), 0u);
    ads.ShowInterstitial();
    EXPECT_FALSE(ads.IsRewardVideoReady());
}

TEST_F(AdManagerTest, EverySdkReportIsHandledOnTheMainThread) {
    const std::thread::id mainThread = engine::World::Get().mainThread();
    std::thread::id sdkThread;
    platform::ads::AdSdk::Initialize([&](const auto&) { sdkThread = std::this_thread::get_id(); });
    network->Flush();
    EXPECT_NE(sdkThread, mainThread);

    AdManager& ads = AdManager::GetInstance();
    std::vector<std::thread::id> threads;
    const auto note = [&] { threads.push_back(std::this_thread::get_id()); };
    bool completed = false;
    ads.InitAds([&] {
        note();
        completed = true;
        for (const char* name :
             {"_DefaultBannerViewer", "_DefaultInterstitialViewer", "_DefaultRewardViewer"}) {
            EXPECT_NE(ads.transform().Find(name), nullptr) << "the viewers exist before the callback";
        }
        auto* interstitial = FindViewer<InterstitialViewer>("_DefaultInterstitialViewer");
        for (auto* list : {&interstitial->onAdLoadedEvent, &interstitial->onAdOpenedEvent,
                           &interstitial->onAdClosedEvent}) {
            (*list)->AddListener(note);
        }
        auto* reward = FindViewer<RewardViewer>("_DefaultRewardViewer");
        reward->onAdFailedToLoadEvent->AddListener(note);
        reward->onRewardCompleteEvent->AddListener([&](const platform::ads::Reward&) { note(); });
        FindViewer<BannerViewer>("_DefaultBannerViewer")->onAdLoadedEvent->AddListener(note);
    });
    StepUntil([&] { return completed; });
    ads.ShowReward(nullptr); // fails to show: not loaded yet
    ads.ShowBanner(AdPosition::Bottom, "");
    StepUntil([&] { return ads.IsRewardVideoReady(); });
    ads.ShowReward(nullptr);
    StepUntil([&] { return Logged("HandleRewardedAdRewarded event received for 10 coins"); });
    TapClose();
    StepUntil([&] { return Logged("RewardedAd alias=reward closed"); });
    ads.ShowInterstitial();
    StepUntil([&] { return Logged("InterstitialAd alias=passlevel opened"); });
    TapClose();
    StepUntil([&] { return Logged("InterstitialAd alias=passlevel closed"); });

    // Callback; failed show; banner, interstitial and reward loads; reward; open and close.
    EXPECT_GE(threads.size(), 7u);
    for (const std::thread::id thread : threads) {
        EXPECT_EQ(thread, mainThread);
    }
}

} // namespace
} // namespace TOOLS
