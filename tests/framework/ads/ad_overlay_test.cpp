#include "framework/ads/ad_overlay.h"

#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/scene2d/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/render_system.h"
#include "framework/ads/ad_overlay_drawing.h"
#include "platform/ads/ad_sdk.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/interstitial_ad.h"
#include "support/world_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>

namespace {

using engine::PixelImage;
using engine::Rgba;
using platform::ads::AdPosition;
using platform::ads::AdRequest;
using platform::ads::AdSize;
using platform::ads::FullScreenKind;
using platform::ads::FullScreenOnScreen;

// The renderer and the simulated network both get this size, so a rectangle from the network's
// snapshot serves directly as pixel coordinates in a frame.
constexpr int kWidth = 360;
constexpr int kHeight = 640;
constexpr const char* kBannerTestId = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kInterstitialTestId = "ca-app-pub-3940256099942544/1033173712";
constexpr Rgba kGameColor{200, 30, 30, 255};

// Compares red, green and blue separately and ignores alpha. With the default tolerance a channel
// of 200 matches 197 to 203, which leaves room for rounding when colours pass through floats.
bool Near(Rgba a, Rgba b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// A red screen-wide button under the ads, an offscreen renderer with the render system, input and
// the event system, the process-wide ad network on the same screen, and the overlay over them all.
class AdOverlayTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        renderer = engine::Renderer::Offscreen({kWidth, kHeight});
        ASSERT_NE(renderer, nullptr);
        render = std::make_unique<engine::RenderSystem>(*renderer);
        engine::Input::Install();
        engine::EventSystem::Install();
        network = platform::ads::AdSdk::Network();
        platform::ads::TestNetworkSettings settings;
        settings.loadDelaySeconds = 0.05;
        settings.screenWidth = kWidth;
        settings.screenHeight = kHeight;
        network->SetSettings(settings);
        overlay.emplace(render.get());
        MakeGameButton();
    }

    void TearDown() override {
        overlay.reset();
        render.reset();
        renderer.reset();
        WorldTest::TearDown();
        platform::ads::AdSdk::Shutdown();
    }

    void MakeGameButton() {
        engine::GameObject& canvasObject =
            engine::GameObject::Create("Canvas", engine::GameObject::Kind::Rect);
        canvasObject.AddComponent<engine::Canvas>().UpdateScreenRect();
        engine::GameObject& buttonObject =
            engine::GameObject::Create("Button", engine::GameObject::Kind::Rect);
        buttonObject.transform().SetParent(&canvasObject.transform(), false);
        engine::RectTransform& rect = *buttonObject.rectTransform();
        // Anchors in opposite corners with no extra size stretch the button over its whole parent,
        // so a tap anywhere outside an ad hits it.
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        // The image takes channels from 0 to 1, so 200 becomes about 0.784; the drawn pixel should
        // come back as kGameColor.
        buttonObject.AddComponent<engine::Image>().color = {kGameColor.r / 255.0f, kGameColor.g / 255.0f,
                                                            kGameColor.b / 255.0f, 1.0f};
        buttonObject.AddComponent<engine::Button>().onClick.AddListener([this] { ++clicks; });
    }

    // Lets loads fall due and their events reach the listeners.
    void Wait(double seconds) {
        // The order matters: Tick advances the network's clock so that loads fall due, Flush lets
        // the events this raised be delivered, and only then do the frames run.
        network->Tick(seconds);
        network->Flush();
        Frames();
    }

    PixelImage Frame() {
        render->DrawFrame();
        return renderer->ReadPixels();
    }

    // A tap at a top-left based screen point, one frame for the press and one for the release.
    void Tap(float x, float y) {
        // Input counts y from the bottom edge while ad rectangles count it from the top, so a tap
        // at (100, 300) is queued as (100, 340).
        const engine::Vec2 at{x, static_cast<float>(kHeight) - y};
        engine::Input::QueuePointer(1, engine::PointerPhase::Down, at);
        Frames();
        engine::Input::QueuePointer(1, engine::PointerPhase::Up, at);
        Frames();
    }

    void ShowInterstitial() {
        interstitial = std::make_unique<platform::ads::InterstitialAd>(kInterstitialTestId);
        interstitial->LoadAd(AdRequest{});
        Wait(0.1);
        ASSERT_TRUE(interstitial->IsLoaded());
        interstitial->Show();
        ASSERT_TRUE(network->Snapshot().fullScreen.has_value());
    }

    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::RenderSystem> render;
    std::shared_ptr<platform::ads::TestAdNetwork> network;
    std::optional<TOOLS::AdOverlay> overlay;
    std::unique_ptr<platform::ads::InterstitialAd> interstitial;
    int clicks = 0;
};

// The baseline for the tests below: since the button is known to be visible and clickable at this
// point, a count of 0 under an ad means that the ad took the tap.
TEST_F(AdOverlayTest, TheGameAloneIsDrawnAndTappedWhileNoAdIsShown) {
    const PixelImage frame = Frame();
    EXPECT_TRUE(Near(frame.At(5, 5), kGameColor));
    Tap(100, 300);
    EXPECT_EQ(clicks, 1);
}

TEST_F(AdOverlayTest, ATopBannerIsADarkStripOverTheGameAndTakesItsTaps) {
    platform::ads::BannerView banner(kBannerTestId, AdSize::ScreenWideBanner(kWidth), AdPosition::Top);
    int opened = 0;
    int left = 0;
    int closed = 0;
    banner.Opening().Add([&] { ++opened; });
    banner.LeavingApplication().Add([&] { ++left; });
    banner.Closed().Add([&] { ++closed; });
    banner.LoadAd(AdRequest{});
    Wait(0.1);
    const auto banners = network->Snapshot().banners;
    ASSERT_EQ(banners.size(), 1u);
    const platform::ads::ScreenRect strip = banners[0].rect;
    ASSERT_EQ(strip.y, 0);
    ASSERT_GT(strip.height, 8);

    const PixelImage frame = Frame();
    // The strip's right end holds no text; just below it the game shows again.
    EXPECT_TRUE(Near(frame.At(strip.x + strip.width - 2, strip.y + 1), TOOLS::kAdStripColor));
    EXPECT_TRUE(Near(frame.At(strip.x + 2, strip.y + strip.height - 2), TOOLS::kAdStripColor));
    EXPECT_TRUE(Near(frame.At(strip.x + 2, strip.y + strip.height + 1), kGameColor));

    Tap(static_cast<float>(strip.x + strip.width / 2), static_cast<float>(strip.y + strip.height / 2));
    network->Flush();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(closed, 1);
    Tap(100, 300);
    EXPECT_EQ(clicks, 1);
}

TEST_F(AdOverlayTest, AnInterstitialCoversTheWholeScreen) {
    ShowInterstitial();
    const PixelImage frame = Frame();
    // Samples a grid of 40 rows by 23 columns, 920 points in all, and stops at the first one that
    // shows the game.
    for (int y = 0; y < kHeight; y += 16) {
        for (int x = 0; x < kWidth; x += 16) {
            // In a check that must not match, a wider tolerance is stricter: even a tinted game
            // pixel, such as red 170 with green and blue at 50, would fail it.
            ASSERT_FALSE(Near(frame.At(x, y), kGameColor, 40)) << "the game shows at " << x << ", " << y;
        }
    }
    const platform::ads::ScreenRect close = network->Snapshot().fullScreen->closeButton;
    EXPECT_TRUE(Near(frame.At(close.x + 1, close.y + 1), TOOLS::kAdCloseColor));
    // This point is (180, 400), 80 pixels below the middle of the screen.
    EXPECT_TRUE(Near(frame.At(kWidth / 2, kHeight / 2 + kHeight / 8), TOOLS::kAdCardColor));
}

TEST_F(AdOverlayTest, TouchesDuringAnInterstitialNeverReachTheGameAndTheCloseButtonClosesIt) {
    ShowInterstitial();
    int closed = 0;
    interstitial->Closed().Add([&] { ++closed; });
    Tap(100, 300);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(network->Snapshot().fullScreen.has_value());

    const platform::ads::ScreenRect close = network->Snapshot().fullScreen->closeButton;
    Tap(static_cast<float>(close.x + close.width / 2), static_cast<float>(close.y + close.height / 2));
    network->Flush();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(network->Snapshot().fullScreen.has_value());
    EXPECT_TRUE(Near(Frame().At(5, kHeight - 5), kGameColor));
    Tap(100, 300);
    EXPECT_EQ(clicks, 1);
}

TEST_F(AdOverlayTest, AFingerDownWhenTheAdOpensIsCancelledForTheGame) {
    interstitial = std::make_unique<platform::ads::InterstitialAd>(kInterstitialTestId);
    interstitial->LoadAd(AdRequest{});
    Wait(0.1);
    const engine::Vec2 at{100, 300};
    engine::Input::QueuePointer(1, engine::PointerPhase::Down, at);
    Frames();
    interstitial->Show();
    engine::Input::QueuePointer(1, engine::PointerPhase::Up, at);
    Frames();
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Canceled);
    Frames();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(engine::Input::touchCount(), 0);
}

// A key held when the ad opens is still seen released; every press during the ad is the ad's, and
// Escape or Enter close it as its close button does.
TEST_F(AdOverlayTest, KeysAndTheWheelDuringAFullScreenAdAreItsOwnAndEscapeOrEnterCloseIt) {
    using engine::Input;
    using engine::Key;
    for (const Key closer : {Key::Escape, Key::Return}) {
        SCOPED_TRACE(engine::KeyName(closer));
        Input::QueueKey({.key = Key::Space, .down = true});
        Frames();
        ShowInterstitial();
        int closed = 0;
        interstitial->Closed().Add([&] { ++closed; });
        Input::QueueKey({.key = Key::Space, .down = false});
        Input::QueueKey({.key = Key::Up, .down = true});
        Input::QueueWheel({.position = {100, 300}, .delta = {0, 1}});
        Frames();
        EXPECT_FALSE(Input::GetKey(Key::Space)) << "the release still reaches the game";
        EXPECT_FALSE(Input::GetKeyDown(Key::Up));
        EXPECT_TRUE(Input::wheels().empty());
        Input::QueueKey({.key = Key::Up, .down = false});

        Input::QueueKey({.key = closer, .down = true});
        network->Flush();
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(network->Snapshot().fullScreen.has_value());
        Frames();
        EXPECT_FALSE(Input::GetKeyDown(closer)) << "the press that closed the ad is not the game's";
        Input::QueueKey({.key = closer, .down = false});
        Input::QueueKey({.key = Key::Up, .down = true});
        Frames();
        EXPECT_TRUE(Input::GetKeyDown(Key::Up)) << "once closed, keys reach the game again";
        Input::QueueKey({.key = Key::Up, .down = false});
        Frames();
    }
}

TEST(AdOverlayCaptions, NameTheFormatSizeAndRewardCountdown) {
    EXPECT_EQ(TOOLS::BannerCaption({.x = 0, .y = 0, .width = 320, .height = 50}), "Banner \u00b7 320x50");
    struct Case {
        double secondsLeft;
        bool granted;
        const char* caption;
    };
    // Seconds are rounded up, so 4.2 reads as 5, and a granted reward replaces the countdown.
    // Negative and NaN times read as 0 and huge ones stop at 1000000; converting NaN or 1e300
    // straight to an integer would be undefined behaviour.
    for (const Case& c : {Case{4.2, false, "Reward in 5 s"}, Case{1.0, false, "Reward in 1 s"},
                          Case{0.0, true, "Reward granted"}, Case{-3.0, false, "Reward in 0 s"},
                          Case{std::numeric_limits<double>::quiet_NaN(), false, "Reward in 0 s"},
                          Case{1e300, false, "Reward in 1000000 s"}}) {
        FullScreenOnScreen ad;
        ad.kind = FullScreenKind::Rewarded;
        ad.rewardSecondsLeft = c.secondsLeft;
        ad.rewardGranted = c.granted;
        EXPECT_EQ(TOOLS::RewardCaption(ad), c.caption) << c.secondsLeft;
    }
}

} // namespace
