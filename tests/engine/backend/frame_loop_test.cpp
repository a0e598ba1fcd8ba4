#include "support/world_fixture.h"

#include "engine/backend/frame_loop.h"
#include "engine/backend/headless_backend.h"
#include "engine/backend/sdl_backend.h"
#include "engine/core/main_loop_wake.h"
#include "engine/core/time.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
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

// A component whose state moves with time while `running`, as a clock does; one that `tenths`
// shows only tenths of it and asks for the frames in which they change; or one that moves in
// physics steps.
class Stopwatch : public Component {
    ENGINE_COMPONENT(Stopwatch, "Test.Stopwatch", Component)
public:
    bool running = false;
    bool tenths = false;
    bool stepped = false;
    float elapsed = 0;
    void Tick() {}

protected:
    void Update() override {
        if (running) {
            elapsed += Time::deltaTime();
        }
        if (tenths) {
            elapsed += World::Get().unmarkedDeltaTime();
            World::Get().RequestFrameIn(0.1 - std::fmod(static_cast<double>(elapsed), 0.1));
        }
    }
    void FixedUpdate() override {
        if (stepped) {
            elapsed += Time::deltaTime();
        }
    }
};

class FrameLoopTest : public testing_support::WorldTest {
protected:
    static void SetUpTestSuite() {
        RegisterType<FrameCounter>();
        RegisterType<Stopwatch>();
    }
};

TEST_F(FrameLoopTest, HeadlessRunAdvancesExactFramesAndFixedSteps) {
    HeadlessBackend backend({720, 1280});
    FrameLoop loop(backend);
    FrameCounter& counter = GameObject::Create("c").AddComponent<FrameCounter>();
    EXPECT_EQ(loop.Run({.frames = 60}), 60u);
    EXPECT_EQ(counter.updates, 60);
    EXPECT_EQ(counter.fixedSteps, 50) << "one second of game time holds 50 fixed steps of 0.02 s";
    EXPECT_NEAR(Time::timeAsDouble(), 1.0, 1e-9);
}

// The way a host that calls each frame itself (a browser page) runs the loop: the same frames as
// Run, one call each, and no frame once the run has ended.
TEST_F(FrameLoopTest, FramesCalledFromOutsideEndWhereRunWould) {
    HeadlessBackend backend({720, 1280});
    FrameLoop loop(backend);
    FrameCounter& counter = GameObject::Create("c").AddComponent<FrameCounter>();
    int checks = 0;
    loop.Start({.frames = 10, .stop = [&] { return ++checks == 4; }});
    int frames = 0;
    while (loop.Frame()) {
        ++frames;
    }
    EXPECT_EQ(frames, 3) << "the fourth frame ran, then its stop check ended the run";
    EXPECT_EQ(loop.frames(), 4u);
    EXPECT_FALSE(loop.Frame()) << "an ended run runs no more frames";
    EXPECT_EQ(counter.updates, 4);
    loop.Start({.frames = 2});
    EXPECT_TRUE(loop.Frame());
    EXPECT_TRUE(loop.Frame());
    EXPECT_FALSE(loop.Frame()) << "the limit holds from a new start";
    EXPECT_EQ(counter.updates, 6);
}

TEST_F(FrameLoopTest, RunStopsAtGameSecondsOrWhenAsked) {
    HeadlessBackend backend({720, 1280});
    FrameLoop loop(backend);
    // Half a second at 1/60 s a frame is 30 frames.
    EXPECT_EQ(loop.Run({.seconds = 0.5}), 30u);
    int checks = 0;
    // The stop function is asked once a frame, so its seventh answer ends the run at 7 frames,
    // well before the limit of 100.
    EXPECT_EQ(loop.Run({.frames = 100, .stop = [&] { return ++checks == 7; }}), 7u);
}

// A real-time backend that shows nothing: waits return at once (as if an event came) and are
// counted, those with a timeout apart; events and presented frames come where the test says.
class CountingBackend : public Backend {
public:
    std::function<bool(int frame)> eventAt = [](int) { return false; };
    std::function<bool(int frame)> presentsAt = [](int) { return false; };
    int waits = 0;
    int timedWaits = 0;
    int frame = 0;

    bool IsHeadless() const override { return false; }
    PumpedEvents PumpEvents() override { return {.quit = false, .any = eventAt(frame)}; }
    void WaitForEvents(std::optional<std::chrono::nanoseconds> timeout) override {
        ++(timeout ? timedWaits : waits);
    }
    PixelSize ScreenSize() const override { return {720, 1280}; }
    Renderer* GetRenderer() override { return nullptr; }
    bool Present() override { return presentsAt(frame++); }
};

// The loop waits for events only after a few frames in a row in which nothing needed frames, and
// with a timeout when a frame was asked for.
TEST_F(FrameLoopTest, WaitsForEventsOnlyWhileNothingNeedsFrames) {
    enum class Wait { Never, UntilAnEvent, UntilTheFrameAskedFor };
    struct Case {
        const char* name;
        std::function<void(CountingBackend&, Stopwatch&)> arrange;
        Wait waits;
    };
    const std::vector<Case> cases{
        {"nothing going on", [](CountingBackend&, Stopwatch&) {}, Wait::UntilAnEvent},
        {"a clock running", [](CountingBackend&, Stopwatch& watch) { watch.running = true; }, Wait::Never},
        {"a clock asking for the frames its tenths change in",
         [](CountingBackend&, Stopwatch& watch) { watch.tenths = true; }, Wait::UntilTheFrameAskedFor},
        {"a delayed call", [](CountingBackend&, Stopwatch& watch) { watch.Invoke("Tick", 60.0f); },
         Wait::UntilTheFrameAskedFor},
        {"a routine",
         [](CountingBackend&, Stopwatch& watch) {
             watch.StartRoutine([]() -> Routine { co_await Seconds{60.0f}; }());
         },
         Wait::Never},
        {"something moving in physics steps, which not every frame has",
         [](CountingBackend&, Stopwatch& watch) {
             watch.stepped = true;
             World::Get().RunFrame(1.0 / 60.0); // the first physics step, which reads the time
         },
         Wait::Never},
        {"an event every other frame",
         [](CountingBackend& b, Stopwatch&) { b.eventAt = [](int f) { return f % 2 == 0; }; }, Wait::Never},
        {"a frame that shows something new every other frame",
         [](CountingBackend& b, Stopwatch&) { b.presentsAt = [](int f) { return f % 2 == 0; }; },
         Wait::Never},
    };
    for (const Case& c : cases) {
        World::Get().Reset();
        CountingBackend backend;
        Stopwatch& watch = GameObject::Create("watch").AddComponent<Stopwatch>();
        Frames(1); // started
        c.arrange(backend, watch);
        FrameLoop loop(backend);
        int frames = 0;
        // Real frames are far shorter than a physics step here: most have none.
        loop.Run({.stop = [&] { return ++frames == 20; }});
        EXPECT_EQ(backend.waits,
                  c.waits == Wait::UntilAnEvent ? 20 - FrameLoop::kQuietFramesBeforeWaiting : 0)
            << c.name;
        EXPECT_EQ(backend.timedWaits,
                  c.waits == Wait::UntilTheFrameAskedFor ? 20 - FrameLoop::kQuietFramesBeforeTimedWait : 0)
            << c.name;
    }
}

// A backend whose waits last their whole timeout, as a real one's do when no event comes.
class SleepingBackend : public CountingBackend {
public:
    void WaitForEvents(std::optional<std::chrono::nanoseconds> timeout) override {
        CountingBackend::WaitForEvents(timeout);
        if (timeout) {
            std::this_thread::sleep_for(*timeout);
        }
    }
};

TEST_F(FrameLoopTest, AFrameAskedForComesAtItsGameTimeAfterAWaitThatCountsAsGameTime) {
    SleepingBackend backend;
    Stopwatch& watch = GameObject::Create("watch").AddComponent<Stopwatch>();
    Frames(1);
    const double start = Time::timeAsDouble();
    double rangAt = -1.0;
    watch.Invoke("Tick", 0.25f);
    FrameLoop loop(backend);
    int frames = 0;
    loop.Run({.stop =
                  [&] {
                      ++frames;
                      if (!World::Get().SecondsUntilRequestedFrame()) {
                          rangAt = Time::timeAsDouble();
                          return true;
                      }
                      return false;
                  },
              .targetFrameRate = [] { return 60; }});
    EXPECT_GE(rangAt - start, 0.25 - 1e-6) << "never early";
    EXPECT_LT(rangAt - start, 0.25 + FrameLoop::kMaxDelta) << "the wait was game time";
    EXPECT_GT(backend.timedWaits, 0);
    EXPECT_LT(frames, 6) << "not stepped at the frame rate meanwhile";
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
        backend->WaitForEvents(std::nullopt);
        EXPECT_TRUE(backend->PumpEvents().any);

        const auto start = std::chrono::steady_clock::now();
        std::thread late([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            WakeMainLoop();
        });
        backend->WaitForEvents(std::nullopt);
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
