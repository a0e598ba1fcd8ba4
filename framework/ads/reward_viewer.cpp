#include "framework/ads/reward_viewer.h"

#include "engine/core/log.h"
#include "engine/core/number_text.h"

#include <utility>

namespace TOOLS {

namespace ads = platform::ads;

namespace {

// The shortest text that reads back as the same number: 10 gives "10", 2.5 gives "2.5".
std::string AmountText(double amount) {
    return engine::ShortestText(amount);
}

} // namespace

void RewardViewer::Reflect(engine::TypeBuilder<RewardViewer>& t) {
    t.Field("rewardAlias", &RewardViewer::rewardAlias);
    ReflectEventLists(t);
    t.Field("onAdFailedToShowEvent", &RewardViewer::onAdFailedToShowEvent)
        .Field("onRewardCompleteEvent", &RewardViewer::onRewardCompleteEvent);
    t.Method("LoadRewardAd", &RewardViewer::LoadRewardAd)
        .Method("ShowRewardAd", &RewardViewer::ShowRewardAd)
        .Method("Reload", &RewardViewer::Reload);
}

void RewardViewer::LoadRewardAd(std::string alias) {
    // Comes first because it is handed rewardId to update, and RequestRewardAd builds the ad from
    // that. On false the current ad object stays as it is.
    if (UpdateAliasAndId(AdUnitIdType::reward, alias, rewardAlias, rewardId)) {
        RequestRewardAd();
    }
}

void RewardViewer::ShowRewardAd() {
    if (rewardedAd) {
        rewardedAd->Show();
    }
}

bool RewardViewer::IsLoaded() const {
    return rewardedAd && rewardedAd->IsLoaded();
}

void RewardViewer::Reload() {
    if (rewardedAd) {
        rewardedAd->LoadAd(ads::AdRequest{});
    }
}

void RewardViewer::EnableRewardDelegate(RewardCallback action) {
    externalRewardCompleteEvent = std::move(action);
}

void RewardViewer::RequestRewardAd() {
    // The SDK cannot destroy a rewarded ad: dropping the object only stops its events.
    RetireAd();
    rewardedAd = std::make_unique<ads::RewardedAd>(rewardId);
    SubscribeHandlers(*rewardedAd);
    rewardedAd->RewardEarned().Add(OnMainThread(&RewardViewer::HandleAdUserEarnedRewardEvent));
    rewardedAd->LoadAd(ads::AdRequest{});
}

void RewardViewer::HandleAdUserEarnedRewardEvent(const ads::Reward& reward) {
    engine::Log::Info("HandleRewardedAdRewarded event received for " + AmountText(reward.amount) + " " +
                      reward.type);
    // With one callback set, the first reward goes to it and the second to onRewardCompleteEvent,
    // unless a callback was set again in between.
    if (externalRewardCompleteEvent) {
        // Cleared before the call, so that the callback may set a new one for the next reward.
        RewardCallback callback = std::move(externalRewardCompleteEvent);
        // A moved-from std::function is in an unspecified state, so only this assignment makes the
        // next test reliably false.
        externalRewardCompleteEvent = nullptr;
        callback(reward);
        return;
    }
    RaiseIfPresent(onRewardCompleteEvent, reward);
}

} // namespace TOOLS
