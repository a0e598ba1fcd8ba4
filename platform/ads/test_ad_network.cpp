#include "platform/ads/test_ad_network.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace platform::ads {
namespace {

double NonNegative(double seconds) {
    return std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
}

// An unset autoCloseSeconds stays unset, meaning no automatic close, whereas a negative one
// becomes 0 and closes the ad at the next Tick.
TestNetworkSettings Sanitized(TestNetworkSettings settings) {
    settings.loadDelaySeconds = NonNegative(settings.loadDelaySeconds);
    settings.rewardCountdownSeconds = NonNegative(settings.rewardCountdownSeconds);
    if (settings.autoCloseSeconds) {
        settings.autoCloseSeconds = NonNegative(*settings.autoCloseSeconds);
    }
    return settings;
}

bool IsFullScreen(AdFormat format) {
    return format != AdFormat::Banner;
}

} // namespace

TestAdNetwork::TestAdNetwork(TestNetworkSettings settings) : settings_(Sanitized(std::move(settings))) {
}

TestAdNetwork::~TestAdNetwork() {
    Shutdown();
}

void TestAdNetwork::Initialize(InitializationCallback onComplete) {
    if (!onComplete) {
        return;
    }
    std::lock_guard lock(mutex_);
    // The adapter map is copied now, so a later SetSettings does not alter a report already
    // queued.
    PostLocked([status = InitializationStatus{settings_.adapters}, onComplete = std::move(onComplete)] {
        onComplete(status);
    });
}

void TestAdNetwork::Tick(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0) {
        return;
    }
    std::lock_guard lock(mutex_);
    if (stopped_) {
        return;
    }
    now_ += seconds;
    // Each pass must use up its item or the loop would not end: a load leaves Loading, a reward
    // sets rewardGranted, a close empties the slot. One long step can resolve several: with a
    // countdown of 5 and auto-close at 8, an ad shown at 0 gets its reward and then closes in a
    // single Tick(10).
    while (const std::optional<DueItem> item = NextDueLocked()) {
        ResolveLocked(*item);
    }
}

ScreenSnapshot TestAdNetwork::Snapshot() const {
    std::lock_guard lock(mutex_);
    ScreenSnapshot snapshot;
    snapshot.screenWidth = settings_.screenWidth;
    snapshot.screenHeight = settings_.screenHeight;
    for (const Record& ad : ads_) {
        if (ad->format == AdFormat::Banner && ad->load == detail::LoadState::Loaded && !ad->hidden) {
            snapshot.banners.push_back(
                {.adUnitId = ad->adUnitId,
                 .position = ad->position,
                 .rect = BannerRect(ad->position, ad->size, settings_.screenWidth, settings_.screenHeight)});
        }
    }
    if (fullScreen_) {
        const bool rewarded = fullScreen_->ad->format == AdFormat::Rewarded;
        // Shown at 2 with a countdown of 5, the reward is due at 7; at 4.5 there are 2.5 seconds
        // left.
        const double rewardDue = fullScreen_->shownAt + settings_.rewardCountdownSeconds;
        snapshot.fullScreen = FullScreenOnScreen{
            .kind = rewarded ? FullScreenKind::Rewarded : FullScreenKind::Interstitial,
            .adUnitId = fullScreen_->ad->adUnitId,
            .closeButton = CloseButtonRect(settings_.screenWidth, settings_.screenHeight),
            .rewardSecondsLeft =
                rewarded && !fullScreen_->rewardGranted ? std::max(0.0, rewardDue - now_) : 0.0,
            .rewardGranted = fullScreen_->rewardGranted,
        };
    }
    return snapshot;
}

bool TestAdNetwork::Tap(float x, float y) {
    std::lock_guard lock(mutex_);
    if (stopped_) {
        return false;
    }
    if (fullScreen_) {
        if (CloseButtonRect(settings_.screenWidth, settings_.screenHeight).Contains(x, y)) {
            CloseFullScreenLocked();
        }
        // Taps that miss the close button are taken too, so they do not reach the banners beneath.
        return true;
    }
    // Later banners lie on top, so they are hit first.
    for (auto it = ads_.rbegin(); it != ads_.rend(); ++it) {
        const Record& ad = *it;
        if (ad->format != AdFormat::Banner || ad->load != detail::LoadState::Loaded || ad->hidden) {
            continue;
        }
        if (BannerRect(ad->position, ad->size, settings_.screenWidth, settings_.screenHeight)
                .Contains(x, y)) {
            // One task raises all three, so no other ad's event can come between them.
            PostLocked([ad] {
                ad->events.opening.Raise();
                ad->events.leavingApplication.Raise();
                ad->events.closed.Raise();
            });
            return true;
        }
    }
    return false;
}

bool TestAdNetwork::PressBack() {
    std::lock_guard lock(mutex_);
    if (stopped_ || !fullScreen_) {
        return false;
    }
    CloseFullScreenLocked();
    return true;
}

void TestAdNetwork::SetScreenSize(int width, int height) {
    std::lock_guard lock(mutex_);
    settings_.screenWidth = width;
    settings_.screenHeight = height;
}

TestNetworkSettings TestAdNetwork::Settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

void TestAdNetwork::SetSettings(TestNetworkSettings settings) {
    std::lock_guard lock(mutex_);
    // A pending load keeps the due time fixed at its request. Countdown and auto-close are worked
    // out from shownAt at each Tick, so new values also move those of an ad already on screen.
    settings_ = Sanitized(std::move(settings));
}

void TestAdNetwork::Flush() {
    // Waits without mutex_, because the listeners being waited for may need it.
    worker_.WaitIdle();
}

void TestAdNetwork::Shutdown() {
    // Declared outside the locked block, so that records whose last reference is here are
    // destroyed, with whatever their listeners captured, after mutex_ is released.
    std::vector<Record> forgotten;
    std::optional<ShownAd> shown;
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        forgotten.swap(ads_);
        shown.swap(fullScreen_);
    }
    // Must come after the lock is released: Stop waits for the running listener, which may itself
    // be waiting for mutex_.
    worker_.Stop();
}

void TestAdNetwork::Add(const Record& ad) {
    std::lock_guard lock(mutex_);
    if (!stopped_) {
        ads_.push_back(ad);
    }
}

void TestAdNetwork::Load(const Record& ad) {
    std::lock_guard lock(mutex_);
    if (stopped_ || ad->released) {
        return;
    }
    // A new request replaces one still pending; only the latest one reports.
    ad->load = detail::LoadState::Loading;
    // With a delay of 0.5, loads requested at 1.0 and 1.3 give a single report, due at 1.8.
    // Reloading a loaded banner takes it off the screen until then.
    ad->loadDue = now_ + settings_.loadDelaySeconds;
}

bool TestAdNetwork::IsLoaded(const detail::AdRecord& ad) const {
    std::lock_guard lock(mutex_);
    return !stopped_ && !ad.released && ad.load == detail::LoadState::Loaded;
}

void TestAdNetwork::Show(const Record& ad) {
    std::lock_guard lock(mutex_);
    if (stopped_ || ad->released || !IsFullScreen(ad->format)) {
        return;
    }
    const bool rewarded = ad->format == AdFormat::Rewarded;
    const char* problem = nullptr;
    if (ad->load != detail::LoadState::Loaded) {
        problem = "The ad is not loaded yet.";
    } else if (fullScreen_) {
        problem = "Another full-screen ad is already showing.";
    }
    if (problem != nullptr) {
        // Only the rewarded ad has an event for this; an interstitial that cannot show stays quiet.
        if (rewarded) {
            PostLocked([ad, error = AdError{problem}] { ad->events.failedToShow.Raise(error); });
        }
        return;
    }
    // A full-screen ad shows once; it needs a new load to show again.
    ad->load = detail::LoadState::Idle;
    // The slot shares ownership of the record, so a rewarded ad can stay up after its handle has
    // gone.
    fullScreen_ = ShownAd{.ad = ad, .shownAt = now_};
    PostLocked([ad] { ad->events.opening.Raise(); });
}

void TestAdNetwork::SetHidden(detail::AdRecord& ad, bool hidden) {
    std::lock_guard lock(mutex_);
    ad.hidden = hidden;
}

void TestAdNetwork::Remove(const Record& ad) {
    std::lock_guard lock(mutex_);
    ad->released = true;
    // Also cancels a pending load, since only records in ads_ are checked for due loads.
    std::erase(ads_, ad);
    if (fullScreen_ && fullScreen_->ad == ad && ad->format != AdFormat::Rewarded) {
        // Emptied directly rather than through CloseFullScreenLocked, so no closed event is
        // posted.
        fullScreen_.reset();
    }
}

bool TestAdNetwork::HasTimers() const {
    std::lock_guard lock(mutex_);
    return !stopped_ && FirstDueLocked(std::numeric_limits<double>::infinity()).has_value();
}

std::optional<TestAdNetwork::DueItem> TestAdNetwork::NextDueLocked() const {
    return FirstDueLocked(now_);
}

std::optional<TestAdNetwork::DueItem> TestAdNetwork::FirstDueLocked(double until) const {
    std::optional<DueItem> next;
    // Ties go to the earlier kind: a reward due when the ad auto-closes is still granted.
    const auto consider = [&](double due, DueKind kind, const Record& ad) {
        if (due <= until && (!next || due < next->due || (due == next->due && kind < next->kind))) {
            next = DueItem{.due = due, .kind = kind, .ad = ad};
        }
    };
    for (const Record& ad : ads_) {
        if (ad->load == detail::LoadState::Loading) {
            consider(ad->loadDue, DueKind::Load, ad);
        }
    }
    if (fullScreen_) {
        if (fullScreen_->ad->format == AdFormat::Rewarded && !fullScreen_->rewardGranted) {
            consider(fullScreen_->shownAt + settings_.rewardCountdownSeconds, DueKind::Reward,
                     fullScreen_->ad);
        }
        if (settings_.autoCloseSeconds) {
            consider(fullScreen_->shownAt + *settings_.autoCloseSeconds, DueKind::AutoClose, fullScreen_->ad);
        }
    }
    return next;
}

void TestAdNetwork::ResolveLocked(const DueItem& item) {
    switch (item.kind) {
    case DueKind::Load:
        ResolveLoadLocked(item.ad);
        return;
    case DueKind::Reward:
        // A Reward item is produced only while the slot is filled, and mutex_ has been held since,
        // so the slot needs no check.
        fullScreen_->rewardGranted = true;
        PostLocked([ad = item.ad, reward = settings_.reward] { ad->events.userEarnedReward.Raise(reward); });
        return;
    case DueKind::AutoClose:
        CloseFullScreenLocked();
        return;
    }
}

void TestAdNetwork::ResolveLoadLocked(const Record& ad) {
    // The unit is checked when the load falls due, not when it is requested, so a bad identifier
    // also fails only after the delay.
    std::optional<AdError> error = CheckTestAdUnit(ad->format, ad->adUnitId);
    if (!error && ad->format == AdFormat::Banner && !ad->size.IsValid()) {
        error = AdError{"Invalid banner size " + std::to_string(ad->size.width) + "x" +
                        std::to_string(ad->size.height) + "."};
    }
    if (error) {
        // Back to Idle, so the ad is no longer due and can be loaded again.
        ad->load = detail::LoadState::Idle;
        PostLocked([ad, error = *error] { ad->events.failedToLoad.Raise(error); });
        return;
    }
    ad->load = detail::LoadState::Loaded;
    PostLocked([ad] { ad->events.loaded.Raise(); });
}

void TestAdNetwork::CloseFullScreenLocked() {
    // The caller must have checked that the slot is filled. The record is moved out before the
    // reset so that the task can still reach it. Closing a rewarded ad early forfeits the reward,
    // as its due time goes with the slot.
    Record ad = std::move(fullScreen_->ad);
    fullScreen_.reset();
    PostLocked([ad] { ad->events.closed.Raise(); });
}

// Posting with mutex_ held keeps events in the order of the state changes behind them.
void TestAdNetwork::PostLocked(std::function<void()> task) {
    if (!stopped_) {
        worker_.Post(std::move(task));
    }
}

} // namespace platform::ads
