#pragma once
// Shared set-up for the ad manager and viewer tests: a fresh world on a simulated Android phone, a
// resource store in a scratch folder holding the shipped settings asset (or one a test writes), and
// the process-wide simulated ad network with short delays. Time moves only through frames: each
// step first lets the SDK's thread deliver what it has raised, then runs one frame of 1/60 s, in
// which the ad manager's ticker advances the network and hands the reports to the main thread.

#include "support/world_fixture.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "framework/ads/ad_manager.h"
#include "framework/ads/admob_unit_id_settings.h"
#include "platform/ads/ad_sdk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace ads_test {

namespace fs = std::filesystem;

inline constexpr const char* kBannerAndroidTestId = "ca-app-pub-3940256099942544/6300978111";

inline std::string ShippedSettings() {
    std::ifstream in(fs::path(SLIDEPUZZLE_SOURCE_DIR) / "content/resources/AdmobUnitIdSettings.json");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AdsTest : public testing_support::WorldTest {
protected:
    static constexpr double kLoadDelay = 0.05;
    static constexpr double kRewardCountdown = 0.1;
    static constexpr int kStepLimit = 120;

    void SetUp() override {
        WorldTest::SetUp();
        static std::atomic<int> counter{0};
        resources = fs::temp_directory_path() /
                    ("slidepuzzle_ads_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(resources);
        fs::create_directories(resources);
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        engine::Application::SetResourcesPath(resources.string());
        TOOLS::AdmobUnitIdSettings::ForgetInstance();
        WriteSettings(ShippedSettings());

        network = platform::ads::AdSdk::Network();
        platform::ads::TestNetworkSettings settings;
        settings.loadDelaySeconds = kLoadDelay;
        settings.rewardCountdownSeconds = kRewardCountdown;
        network->SetSettings(settings);
    }

    void TearDown() override {
        WorldTest::TearDown();
        platform::ads::AdSdk::Shutdown();
        TOOLS::AdmobUnitIdSettings::ForgetInstance();
        std::error_code ignored;
        fs::remove_all(resources, ignored);
    }

    void WriteSettings(const std::string& json) const {
        std::ofstream(resources / "AdmobUnitIdSettings.json", std::ios::binary) << json;
    }

    void RemoveSettings() const { fs::remove(resources / "AdmobUnitIdSettings.json"); }

    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            network->Flush();
            Frames(1);
        }
    }

    // Steps until `done` holds; fails the test when it never does.
    void StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < kStepLimit && !done(); ++i) {
            Step();
        }
        ASSERT_TRUE(done()) << "not reached within " << kStepLimit << " frames";
    }

    bool Logged(const std::string& line) const { return log.Contains(engine::LogLevel::Info, line); }
    std::size_t LoggedCount(const std::string& line) const {
        const std::vector<std::string> lines = log.Texts(engine::LogLevel::Info);
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }

    // The viewer on the manager's child object of that name, or null.
    template <class Viewer> static Viewer* FindViewer(const char* objectName) {
        engine::Transform* child = TOOLS::AdManager::GetInstance().transform().Find(objectName);
        return child != nullptr ? child->gameObject().GetComponent<Viewer>() : nullptr;
    }

    // InitAds, then steps until the SDK has reported and the viewers of the shipped settings exist.
    TOOLS::AdManager& StartAds() {
        TOOLS::AdManager& ads = TOOLS::AdManager::GetInstance();
        ads.InitAds(nullptr);
        StepUntil([] { return FindViewer<TOOLS::RewardViewer>("_DefaultRewardViewer") != nullptr; });
        return ads;
    }

    bool FullScreenShown() const { return network->Snapshot().fullScreen.has_value(); }

    // Taps the close button of the full-screen ad being shown.
    void TapClose() {
        const platform::ads::ScreenSnapshot screen = network->Snapshot();
        ASSERT_TRUE(screen.fullScreen.has_value());
        const platform::ads::ScreenRect button = screen.fullScreen->closeButton;
        network->Tap(static_cast<float>(button.x) + static_cast<float>(button.width) / 2.0f,
                     static_cast<float>(button.y) + static_cast<float>(button.height) / 2.0f);
    }

    engine::LogCapture log;
    fs::path resources;
    std::shared_ptr<platform::ads::TestAdNetwork> network;
};

} // namespace ads_test
