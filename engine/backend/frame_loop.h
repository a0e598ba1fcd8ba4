#pragma once
// Runs frames on a backend until the backend, a quit request or a limit ends the run.
//
// The loop is a one-frame step (Frame) with what lies between two frames (waiting for events,
// sleeping to the frame rate) around it: the desktop's Run calls the step and waits and sleeps in
// between, and a host that runs the program from its own display frames (a browser) calls the step
// once per display frame and, while NextWait says the loop is still, stops its display frames
// until an event comes or the wait's time is up (then Waited). The loop keeps what a frame needs
// from the last one, so it must outlive the run, not the function that started it.
//
// A frame: the platform's events, one world frame (update, then drawing: the renderer draws only
// what changed and the backend presents only a frame that changed), then sleeping to the target
// frame rate. Headless runs do exactly that every frame, each lasting 1/60 s of game time, so that
// tests and state dumps are exact; a frame whose drawing was skipped looks the same on screen and
// in a screenshot.
//
// A real-time backend keeps stepping at the frame rate while anything needs frames, and otherwise
// blocks until an event comes or a frame asked for is due, so that a still screen costs nothing and
// a screen where only a clock runs is stepped only when the clock's text changes. Frames are needed
//   - while the world has scheduled work (World::HasScheduledWork): routines, components about to
//     start, a scene to load, and anything that read the time in the last frame or physics step
//     (sliding tiles, animators, tweens, the ad network's timers, scrolling lists);
//   - at the game times asked for (World::SecondsUntilRequestedFrame: the battle clock's next
//     tenth, delayed calls); the wait for them is game time, and the frame comes at that time
//     rather than at the next slot of the frame rate;
//   - after every event (input, window changes, WakeMainLoop from another thread: callbacks
//     queued for the main thread, finished loads, the ad network's reports, a quit request);
//   - while a finger or the mouse button is down, and after a frame that showed something new;
//   - for a run with a frame or time limit, and while `LoopLimits::busy` says so (a script).
// Only after a few frames in a row with none of these does it wait without a time to wake at. Time
// spent in such a wait is no game time: the frame after it lasts one frame interval. A frame that
// loaded a scene is followed at once by the new scene's first frame. An exposed, resized or
// restored window is drawn again whole.

#include "engine/backend/backend.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

struct LoopLimits {
    std::optional<std::uint64_t> frames{};
    std::optional<double> seconds{}; // of game time
    // Checked after every frame; true ends the run (application quit, a script that finished).
    std::function<bool()> stop{};
    // Frames per second to sleep to; 0 or less runs as fast as the backend presents.
    std::function<int()> targetFrameRate{};
    // Checked after every frame; true while the caller needs frames whatever the world does.
    std::function<bool()> busy{};
};

class FrameLoop {
    using Clock = std::chrono::steady_clock;

public:
    // How a still loop waits before its next frame: for an event, or until the frame asked for
    // is due, whichever comes first.
    struct Wait {
        // When the frame asked for is due; none without one.
        std::optional<Clock::time_point> due;
        // The game time until it, which the wait counts as.
        double gameSeconds = 0.0;
    };

    static constexpr double kHeadlessDelta = 1.0 / 60.0;
    // A real frame never counts for more than this, so a stall does not jump the game ahead.
    static constexpr double kMaxDelta = 0.1;
    // Frames in a row with nothing needing frames before the loop waits for events.
    static constexpr int kQuietFramesBeforeWaiting = 3;
    // The same before waiting for a frame asked for, which ends by itself.
    static constexpr int kQuietFramesBeforeTimedWait = 1;

    explicit FrameLoop(Backend& backend) : backend_(backend) {}

    // Frames until the run ends, waiting and sleeping between them. Returns the number of frames
    // run.
    std::uint64_t Run(const LoopLimits& limits);

    // A run driven from outside: Start once, then Frame until it returns false.
    void Start(const LoopLimits& limits);
    // One frame of the run (events, world frame, presenting), at the time it is called. False once
    // the run has ended: at a limit or a quit from the backend no frame runs; when `stop` asks for
    // the end, it asks after the frame.
    bool Frame();
    std::uint64_t frames() const { return frames_; }

    // After a frame: the wait before the next one, once nothing needs frames; none while the next
    // frame is due at its slot (and always on a headless backend).
    std::optional<Wait> NextWait() const;
    // After waiting as NextWait said, or less when an event came first: the frame after a wait for
    // an event lasts one frame interval, and one after a wait for a frame asked for may last as
    // long as the wait.
    void Waited(const Wait& wait);

    // One world frame of the given length (the headless length by default), nothing else.
    void Step(double deltaSeconds = kHeadlessDelta);

private:
    std::chrono::nanoseconds FrameInterval() const;
    // Real-time backends: waits for an event or a frame asked for once nothing needs frames.
    void WaitWhileStill();
    // Real-time backends: sleeps to the next frame's slot of the target frame rate.
    void SleepToNextSlot();

    Backend& backend_;
    LoopLimits limits_;
    bool ended_ = false;
    std::uint64_t frames_ = 0;
    double gameSeconds_ = 0.0;
    Clock::time_point last_{};
    Clock::time_point nextDeadline_{};
    Clock::time_point frameStart_{};
    // Game time waited for a frame asked for: the next frame may last that much longer.
    double waitedFor_ = 0.0;
    std::string shownScene_;
    std::string drawnScene_;
    int quietFrames_ = 0;
};

} // namespace engine
