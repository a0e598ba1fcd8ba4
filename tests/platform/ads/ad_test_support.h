#pragma once
// Shared setup for the ad network tests: a network with short delays, driven by Tick, and a
// recorder of the events its ads raise and the threads they arrive on.

#include "platform/ads/test_ad_network.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace platform::ads::testing {

inline constexpr const char* kBannerTestId = "ca-app-pub-3940256099942544/6300978111";
inline constexpr const char* kInterstitialTestId = "ca-app-pub-3940256099942544/1033173712";
inline constexpr const char* kRewardedTestId = "ca-app-pub-3940256099942544/5224354917";

class EventRecorder {
public:
    void Record(const std::string& name) {
        std::lock_guard lock(mutex_);
        names_.push_back(name);
        threads_.insert(std::this_thread::get_id());
    }

    // A listener for any event list that records `name`, whatever the event carries.
    auto Note(std::string name) {
        return [this, name = std::move(name)](const auto&...) { Record(name); };
    }

    std::vector<std::string> Names() const {
        std::lock_guard lock(mutex_);
        return names_;
    }

    std::set<std::thread::id> Threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        names_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> names_;
    std::set<std::thread::id> threads_;
};

// Subscribes the recorder to every event an ad has, failures with their messages.
template <typename Ad> void WatchAll(Ad& ad, EventRecorder& recorder) {
    ad.Loaded().Add(recorder.Note("loaded"));
    ad.FailedToLoad().Add([&recorder](const AdError& error) { recorder.Record("failed:" + error.message); });
    ad.Opening().Add(recorder.Note("opening"));
    ad.Closed().Add(recorder.Note("closed"));
    if constexpr (requires { ad.LeavingApplication(); }) {
        ad.LeavingApplication().Add(recorder.Note("leaving"));
    }
    if constexpr (requires { ad.FailedToShow(); }) {
        ad.FailedToShow().Add(
            [&recorder](const AdError& error) { recorder.Record("failedToShow:" + error.message); });
        ad.RewardEarned().Add([&recorder](const Reward& reward) {
            recorder.Record("reward:" + reward.type + ":" + std::to_string(static_cast<int>(reward.amount)));
        });
    }
}

class AdNetworkTest : public ::testing::Test {
protected:
    static constexpr double kLoadDelay = 0.25;
    static constexpr double kCountdown = 1.0;

    static TestNetworkSettings FastSettings() {
        TestNetworkSettings settings;
        settings.loadDelaySeconds = kLoadDelay;
        settings.rewardCountdownSeconds = kCountdown;
        return settings;
    }

    void TearDown() override { network->Shutdown(); }

    // Advances the network's clock and waits for the events that fell due.
    void Advance(double seconds) {
        network->Tick(seconds);
        network->Flush();
    }

    std::shared_ptr<TestAdNetwork> network = std::make_shared<TestAdNetwork>(FastSettings());
    EventRecorder events;
};

} // namespace platform::ads::testing
