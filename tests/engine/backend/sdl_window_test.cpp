#include "engine/backend/sdl_events.h"
#include "engine/backend/sdl_window.h"
#include "engine/render/renderer.h"

#include <SDL.h>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WindowSize, TheSizeAskedWithinNinetyPercentOfTheDisplayAndNoSmallerThanTheLeast) {
    struct Case {
        PixelSize asked;
        PixelSize least;
        PixelSize display;
        PixelSize expected;
    };
    const std::vector<Case> cases{
        {{1280, 720}, {}, {1920, 1080}, {1280, 720}},         // as asked, not blown up to the display
        {{720, 1280}, {}, {3840, 2160}, {720, 1280}},         // a large display too
        {{720, 1280}, {}, {1920, 1080}, {547, 972}},          // too tall: 90% of the display's height
        {{1280, 720}, {}, {1280, 1024}, {1152, 648}},         // too wide: the width decides
        {{720, 1280}, {}, {600, 1600}, {540, 960}},           // a narrow display: the width decides too
        {{720, 1280}, {}, {0, 0}, {720, 1280}},               // unknown display
        {{240, 240}, {480, 640}, {1920, 1080}, {480, 640}},   // never below the least
        {{400, 1000}, {480, 1120}, {1280, 1024}, {395, 922}}, // unless the display is smaller still
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowSizeFor(c.asked, c.least, c.display, 0.9f), c.expected)
            << c.asked.width << "x" << c.asked.height << " on " << c.display.width << "x" << c.display.height;
    }
}

// A real window on SDL's dummy video driver: no display needed.
class DummyVideoWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL chooses its driver when video starts, so the hint has to be set before the window is
        // created.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        window = SdlWindow::Create({.title = "Test"});
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // window without checking it.
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        window.reset();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    std::unique_ptr<SdlWindow> window;
};

TEST_F(DummyVideoWindow, OpensAPortraitWindowThatDrawsInSoftware) {
    const PixelSize size = window->Size();
    EXPECT_GT(size.height, size.width);
    EXPECT_NEAR(static_cast<double>(size.width) / size.height, 720.0 / 1280.0, 0.01);
    EXPECT_EQ(std::string(SDL_GetWindowTitle(window->Handle())), "Test");
    EXPECT_NE(SDL_GetWindowFlags(window->Handle()) & SDL_WINDOW_RESIZABLE, 0u);

    auto renderer = Renderer::ForWindow(window->Handle());
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->IsSoftware());
    EXPECT_EQ(renderer->OutputSize(), window->DrawableSize());
    renderer->BeginFrame({10, 20, 30, 255});
    renderer->FillRect({0, 0, 10, 10}, {255, 0, 0, 255});
    // Pixels are read before Present, because SDL doesn't promise what the back buffer holds
    // afterwards.
    EXPECT_EQ(renderer->ReadPixels().At(5, 5), (Rgba{255, 0, 0, 255}));
    renderer->Present();
}

TEST_F(DummyVideoWindow, PumpDrainsTheQueue) {
    SdlEventTranslator translator;
    // Opening the window may have queued events of its own; this first pump clears them away.
    PumpSdlEvents(translator, *window);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 12;
    down.button.y = 34;
    SDL_PushEvent(&down);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);

    const PlatformEvents events = PumpSdlEvents(translator, *window);
    EXPECT_TRUE(events.quit);
    ASSERT_EQ(events.pointers.size(), 1u);
    // Points and pixels are the same size in this window, so the position comes through unscaled.
    EXPECT_EQ(events.pointers[0], (PointerEvent{.id = 0, .phase = PointerPhase::Down, .position = {12, 34}}));
    EXPECT_TRUE(PumpSdlEvents(translator, *window).pointers.empty());
}

} // namespace
} // namespace engine
