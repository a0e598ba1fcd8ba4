#include "support/world_fixture.h"

#include "engine/backend/frame_loop.h"
#include "engine/backend/headless_backend.h"
#include "engine/backend/sdl_backend.h"
#include "engine/core/main_loop_wake.h"
#include "engine/core/time.h"

#include <SDL.h>

#include <chrono>
#include <functional>
#include <thread>

namespace engine {
namespace {

class FrameCounter : public Component {
    ENGINE_COMPONENT(FrameCounter, "Test.FrameCounter", Component)
public:
    int updates = 0;
    int fixedSteps = 0;

protected:
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedSteps; }
};
ENGINE_REGISTER_TYPE(FrameCounter)

using FrameLoopTest = testing_support::WorldTest;

TEST_F(FrameLoopTest, HeadlessRunAdvancesExactFramesAndFixedSteps) {
    HeadlessBackend backend({720, 1280});
    FrameLoop loop(backend);
    FrameCounter& counter = GameObject::Create("c").AddComponent<FrameCounter>();
    EXPECT_EQ(loop.Run({.frames = 60}), 60u);
    EXPECT_EQ(counter.updates, 60);
    EXPECT_EQ(counter.fixedSteps, 50) << "one second of game time holds 50 fixed steps of 0.02 s";
    EXPECT_NEAR(Time::timeAsDouble(), 1.0, 1e-9);
}

TEST_F(FrameLoopTest, RunStopsAtGameSecondsOrWhenAsked) {
    HeadlessBackend backend({720, 1280});
    FrameLoop loop(backend);
    EXPECT_EQ(loop.Run({.seconds = 0.5}), 30u);
    int checks = 0;
    EXPECT_EQ(loop.Run({.frames = 100, .stop = [&] { return ++checks == 7; }}), 7u);
}

// A real-time backend that shows nothing: waits return at once (as if an event came) and are
// counted; events and presented frames come where the test says.
class CountingBackend : public Backend {
public:
    std::function<bool(int frame)> eventAt = [](int) { return false; };
    std::function<bool(int frame)> presentsAt = [](int) { return false; };
    int waits = 0;
    int frame = 0;

    bool IsHeadless() const override { return false; }
    PumpedEvents PumpEvents() override { return {.quit = false, .any = eventAt(frame)}; }
    void WaitForEvents() override { ++waits; }
    PixelSize ScreenSize() const override { return {720, 1280}; }
    Renderer* GetRenderer() override { return nullptr; }
    bool Present() override { return presentsAt(frame++); }
};

// A component whose state moves with time while `running`, as a clock does.
class Stopwatch : public Component {
    ENGINE_COMPONENT(Stopwatch, "Test.Stopwatch", Component)
public:
    bool running = false;
    float elapsed = 0;
    void Tick() {}

protected:
    void Update() override {
        if (running) {
            elapsed += Time::deltaTime();
        }
    }
};
ENGINE_REGISTER_TYPE(Stopwatch)

// The loop waits for events only after a few frames in a row in which nothing needed frames.
TEST_F(FrameLoopTest, WaitsForEventsOnlyWhileNothingNeedsFrames) {
    struct Case {
        const char* name;
        std::function<void(CountingBackend&, Stopwatch&)> arrange;
        bool waits;
    };
    const std::vector<Case> cases{
        {"nothing going on", [](CountingBackend&, Stopwatch&) {}, true},
        {"a clock running", [](CountingBackend&, Stopwatch& watch) { watch.running = true; }, false},
        {"a delayed call", [](CountingBackend&, Stopwatch& watch) { watch.Invoke("Tick", 60.0f); }, false},
        {"a routine",
         [](CountingBackend&, Stopwatch& watch) {
             watch.StartRoutine([]() -> Routine { co_await Seconds{60.0f}; }());
         },
         false},
        {"an event every other frame",
         [](CountingBackend& b, Stopwatch&) { b.eventAt = [](int f) { return f % 2 == 0; }; }, false},
        {"a frame that shows something new every other frame",
         [](CountingBackend& b, Stopwatch&) { b.presentsAt = [](int f) { return f % 2 == 0; }; }, false},
    };
    for (const Case& c : cases) {
        World::Get().Reset();
        CountingBackend backend;
        Stopwatch& watch = GameObject::Create("watch").AddComponent<Stopwatch>();
        Frames(1); // started
        c.arrange(backend, watch);
        FrameLoop loop(backend);
        int frames = 0;
        loop.Run({.stop = [&] { return ++frames == 20; }});
        if (c.waits) {
            EXPECT_EQ(backend.waits, 20 - FrameLoop::kQuietFramesBeforeWaiting) << c.name;
        } else {
            EXPECT_EQ(backend.waits, 0) << c.name;
        }
    }
}

TEST_F(FrameLoopTest, ALimitedRunNeverWaitsAndTimeSpentWaitingIsNoGameTime) {
    CountingBackend backend;
    FrameLoop loop(backend);
    loop.Run({.frames = 10});
    EXPECT_EQ(backend.waits, 0) << "a run to a frame or time limit steps to it";

    int frames = 0;
    const double before = Time::timeAsDouble();
    loop.Run({.stop = [&] { return ++frames == 10; }, .targetFrameRate = [] { return 50; }});
    EXPECT_GT(backend.waits, 0);
    EXPECT_LT(Time::timeAsDouble() - before, 10 * FrameLoop::kMaxDelta);
}

// SDL's queue on the dummy video driver: a wake from another thread ends a wait, and one that
// comes before the wait is not lost.
TEST(SdlWake, AWakeFromAnotherThreadEndsAWaitAndIsNeverLost) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    World::Get().Reset();
    {
        std::unique_ptr<SdlBackend> backend = SdlBackend::Create({}, RendererKind::Software);
        ASSERT_NE(backend, nullptr);
        backend->PumpEvents();
        std::thread early([] { WakeMainLoop(); });
        early.join();
        backend->WaitForEvents();
        EXPECT_TRUE(backend->PumpEvents().any);

        const auto start = std::chrono::steady_clock::now();
        std::thread late([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            WakeMainLoop();
        });
        backend->WaitForEvents();
        late.join();
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
        EXPECT_TRUE(backend->PumpEvents().any);
        EXPECT_FALSE(backend->PumpEvents().any) << "each wake is one event";
    }
    World::Get().Reset();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

} // namespace
} // namespace engine
