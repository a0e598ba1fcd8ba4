#include "engine/backend/frame_loop.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

namespace engine {
namespace {

// For measuring start-up from outside: when a scene first reached the screen, in Unix time.
void LogSceneShown(const std::string& scene) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.6f", std::chrono::duration<double>(now).count());
    Log::Info("Scene " + scene + " shown at Unix time " + seconds);
}

} // namespace

void FrameLoop::Step(double deltaSeconds) {
    World::Get().RunFrame(deltaSeconds);
}

std::uint64_t FrameLoop::Run(const LoopLimits& limits) {
    using Clock = std::chrono::steady_clock;
    const auto frameInterval = [&limits] {
        const int fps = limits.targetFrameRate ? limits.targetFrameRate() : 0;
        return std::chrono::nanoseconds(1'000'000'000 / (fps > 0 ? fps : 60));
    };
    const auto span = [](double seconds) {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    };
    // A limit in frames or game time is work scheduled for the loop itself.
    const bool limited = limits.frames.has_value() || limits.seconds.has_value();
    std::uint64_t frames = 0;
    double gameSeconds = 0.0;
    auto last = Clock::now();
    auto nextDeadline = last;
    std::string shownScene;
    int quietFrames = 0;
    while (!limits.frames || frames < *limits.frames) {
        if (limits.seconds && gameSeconds >= *limits.seconds - 1e-9) {
            break;
        }
        // A frame asked for is waited for in game time; it may come late, never early.
        double waitedFor = 0.0;
        if (!backend_.IsHeadless()) {
            const std::optional<double> requested = World::Get().SecondsUntilRequestedFrame();
            if (requested && quietFrames >= kQuietFramesBeforeTimedWait) {
                const auto due = last + span(*requested);
                if (due > Clock::now()) {
                    backend_.WaitForEvents(due - Clock::now());
                }
                waitedFor = *requested;
                nextDeadline = Clock::now();
            } else if (!requested && quietFrames >= kQuietFramesBeforeWaiting) {
                backend_.WaitForEvents(std::nullopt);
                const auto now = Clock::now();
                last = now - frameInterval();
                nextDeadline = now;
            }
        }
        const PumpedEvents events = backend_.PumpEvents();
        if (events.quit) {
            break;
        }
        double delta = kHeadlessDelta;
        const auto frameStart = Clock::now();
        if (!backend_.IsHeadless()) {
            delta = std::min(std::chrono::duration<double>(frameStart - last).count(), kMaxDelta + waitedFor);
            last = frameStart;
        }
        // A scene loaded during the frame is drawn from the next frame on.
        const std::string drawnScene = World::Get().activeSceneName();
        Step(delta);
        const bool presented = backend_.Present();
        if (drawnScene != shownScene) {
            shownScene = drawnScene;
            LogSceneShown(drawnScene);
        }
        ++frames;
        gameSeconds += delta;
        if (limits.stop && limits.stop()) {
            break;
        }
        const bool needsFrames = presented || events.any || limited || (limits.busy && limits.busy()) ||
                                 Input::touchCount() > 0 || World::Get().HasScheduledWork();
        quietFrames = needsFrames ? 0 : quietFrames + 1;
        const int fps = limits.targetFrameRate ? limits.targetFrameRate() : 0;
        if (!backend_.IsHeadless() && fps > 0) {
            // Sleep to the next frame's slot; an idle screen must not spin a core. A new scene is
            // drawn at once, and a frame asked for comes at its time, not at the next slot.
            nextDeadline = std::max(nextDeadline + std::chrono::nanoseconds(1'000'000'000 / fps),
                                    Clock::now() - std::chrono::milliseconds(100));
            if (World::Get().activeSceneName() != drawnScene) {
                nextDeadline = Clock::now();
            } else if (const std::optional<double> requested = World::Get().SecondsUntilRequestedFrame()) {
                nextDeadline = std::min(nextDeadline, frameStart + span(*requested));
            }
            std::this_thread::sleep_until(nextDeadline);
        }
    }
    return frames;
}

} // namespace engine
