/*
 * Drives the game frame by frame until a limit, a quit request or the stop callback ends the run.
 * Headless frames have a fixed length, while real ones are measured and capped.
 */
#include "engine/backend/frame_loop.h"

#include "engine/core/world.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

void FrameLoop::Step(double deltaSeconds) {
    World::Get().RunFrame(deltaSeconds);
}

std::uint64_t FrameLoop::Run(const LoopLimits& limits) {
    using Clock = std::chrono::steady_clock;
    std::uint64_t frames = 0;
    double gameSeconds = 0.0;
    auto last = Clock::now();
    auto nextDeadline = last;
    while (!limits.frames || frames < *limits.frames) {
        // The tolerance absorbs rounding in the summed deltas, so a limit of 0.5 s ends after 30
        // headless frames, not 31.
        if (limits.seconds && gameSeconds >= *limits.seconds - 1e-9) {
            break;
        }
        if (!backend_.PumpEvents()) {
            break;
        }
        double delta = kHeadlessDelta;
        if (!backend_.IsHeadless()) {
            const auto now = Clock::now();
            // A stall of 0.25 s counts as 0.1 s of game time.
            delta = std::min(std::chrono::duration<double>(now - last).count(), kMaxDelta);
            last = now;
        }
        Step(delta);
        backend_.Present();
        ++frames;
        gameSeconds += delta;
        if (limits.stop && limits.stop()) {
            break;
        }
        const int fps = limits.targetFrameRate ? limits.targetFrameRate() : 0;
        if (!backend_.IsHeadless() && fps > 0) {
            // Sleep to the next frame's slot; an idle screen must not spin a core.
            nextDeadline = std::max(nextDeadline + std::chrono::nanoseconds(1'000'000'000 / fps),
                                    Clock::now() - std::chrono::milliseconds(100));
            // Returns at once if the slot has passed. Being at most 100 ms behind limits how many
            // frames run unslept to catch up.
            std::this_thread::sleep_until(nextDeadline);
        }
    }
    return frames;
}

} // namespace engine
