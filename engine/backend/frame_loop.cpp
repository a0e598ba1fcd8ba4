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

std::chrono::steady_clock::duration Span(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

} // namespace

void FrameLoop::Step(double deltaSeconds) {
    World::Get().RunFrame(deltaSeconds);
}

std::chrono::nanoseconds FrameLoop::FrameInterval() const {
    const int fps = limits_.targetFrameRate ? limits_.targetFrameRate() : 0;
    return std::chrono::nanoseconds(1'000'000'000 / (fps > 0 ? fps : 60));
}

std::uint64_t FrameLoop::Run(const LoopLimits& limits) {
    Start(limits);
    while (true) {
        WaitWhileStill();
        if (!Frame()) {
            break;
        }
        SleepToNextSlot();
    }
    return frames_;
}

void FrameLoop::Start(const LoopLimits& limits) {
    limits_ = limits;
    ended_ = false;
    frames_ = 0;
    gameSeconds_ = 0.0;
    last_ = Clock::now();
    nextDeadline_ = last_;
    waitedFor_ = 0.0;
    shownScene_.clear();
    quietFrames_ = 0;
}

std::optional<FrameLoop::Wait> FrameLoop::NextWait() const {
    if (backend_.IsHeadless()) {
        return std::nullopt;
    }
    // A frame asked for is waited for in game time; it may come late, never early.
    const std::optional<double> requested = World::Get().SecondsUntilRequestedFrame();
    if (requested && quietFrames_ >= kQuietFramesBeforeTimedWait) {
        return Wait{.due = last_ + Span(*requested), .gameSeconds = *requested};
    }
    if (!requested && quietFrames_ >= kQuietFramesBeforeWaiting) {
        return Wait{};
    }
    return std::nullopt;
}

void FrameLoop::Waited(const Wait& wait) {
    const auto now = Clock::now();
    if (wait.due) {
        waitedFor_ = wait.gameSeconds;
    } else {
        last_ = now - FrameInterval();
    }
    nextDeadline_ = now;
}

void FrameLoop::WaitWhileStill() {
    const std::optional<Wait> wait = NextWait();
    if (!wait) {
        return;
    }
    if (!wait->due) {
        backend_.WaitForEvents(std::nullopt);
    } else if (*wait->due > Clock::now()) {
        backend_.WaitForEvents(*wait->due - Clock::now());
    }
    Waited(*wait);
}

bool FrameLoop::Frame() {
    if (ended_ || (limits_.frames && frames_ >= *limits_.frames) ||
        (limits_.seconds && gameSeconds_ >= *limits_.seconds - 1e-9)) {
        ended_ = true;
        return false;
    }
    const PumpedEvents events = backend_.PumpEvents();
    if (events.quit) {
        ended_ = true;
        return false;
    }
    double delta = kHeadlessDelta;
    frameStart_ = Clock::now();
    if (!backend_.IsHeadless()) {
        delta = std::min(std::chrono::duration<double>(frameStart_ - last_).count(), kMaxDelta + waitedFor_);
        last_ = frameStart_;
    }
    waitedFor_ = 0.0;
    // A scene loaded during the frame is drawn from the next frame on.
    drawnScene_ = World::Get().activeSceneName();
    Step(delta);
    const bool presented = backend_.Present();
    if (drawnScene_ != shownScene_) {
        shownScene_ = drawnScene_;
        LogSceneShown(drawnScene_);
    }
    ++frames_;
    gameSeconds_ += delta;
    if (limits_.stop && limits_.stop()) {
        ended_ = true;
        return false;
    }
    // A limit in frames or game time is work scheduled for the loop itself.
    const bool limited = limits_.frames.has_value() || limits_.seconds.has_value();
    const bool needsFrames = presented || events.any || limited || (limits_.busy && limits_.busy()) ||
                             Input::touchCount() > 0 || World::Get().HasScheduledWork();
    quietFrames_ = needsFrames ? 0 : quietFrames_ + 1;
    return true;
}

void FrameLoop::SleepToNextSlot() {
    const int fps = limits_.targetFrameRate ? limits_.targetFrameRate() : 0;
    if (backend_.IsHeadless() || fps <= 0) {
        return;
    }
    // Sleep to the next frame's slot; an idle screen must not spin a core. A new scene is drawn at
    // once, and a frame asked for comes at its time, not at the next slot.
    nextDeadline_ = std::max(nextDeadline_ + std::chrono::nanoseconds(1'000'000'000 / fps),
                             Clock::now() - std::chrono::milliseconds(100));
    if (World::Get().activeSceneName() != drawnScene_) {
        nextDeadline_ = Clock::now();
    } else if (const std::optional<double> requested = World::Get().SecondsUntilRequestedFrame()) {
        nextDeadline_ = std::min(nextDeadline_, frameStart_ + Span(*requested));
    }
    std::this_thread::sleep_until(nextDeadline_);
}

} // namespace engine
