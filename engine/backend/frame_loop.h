#pragma once
// Runs frames on a backend: events, one world frame, presenting, then sleeping to the target frame
// rate (real-time backends only), until the backend, a quit request or a limit ends the run.

#include "engine/backend/backend.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

struct LoopLimits {
    std::optional<std::uint64_t> frames{};
    std::optional<double> seconds{}; // of game time
    // Checked after every frame; true ends the run (application quit, a script that finished).
    std::function<bool()> stop{};
    // Frames per second to sleep to; 0 or less runs as fast as the backend presents.
    std::function<int()> targetFrameRate{};
};

class FrameLoop {
public:
    static constexpr double kHeadlessDelta = 1.0 / 60.0;
    // A real frame never counts for more than this, so a stall does not jump the game ahead.
    static constexpr double kMaxDelta = 0.1;

    explicit FrameLoop(Backend& backend) : backend_(backend) {}

    // Returns the number of frames run.
    std::uint64_t Run(const LoopLimits& limits);
    // One frame of the given length (the headless length by default).
    void Step(double deltaSeconds = kHeadlessDelta);

private:
    Backend& backend_;
};

} // namespace engine
