#pragma once
// What the window's frames cost, for measuring from outside (scripts/measure-frames.sh): per
// frame of the loop, whether it showed something new, how many pixels it sent to the screen, and
// the main thread's CPU and the wall time since the frame before it. Frames that move (a sliding
// tile, an animation) are the ones shown one after another at the frame rate; they are summed up
// apart from the rest, so that a run's still screens and scene loads do not blur what a moving
// frame costs. The SDL backend logs the summary (an info line) when it closes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct FrameSample {
    bool presented = false;
    // Sent to the screen by this frame.
    std::size_t pixels = 0;
    // Since the frame before it.
    double cpuSeconds = 0.0;
    double wallSeconds = 0.0;
};

struct MovingFrames {
    std::size_t count = 0;
    double perSecond = 0.0;
    double meanCpuSeconds = 0.0;
    double medianCpuSeconds = 0.0;
    std::size_t medianPixels = 0;
};

class FrameStats {
public:
    // A frame shown right after one that was shown too, at most this long after it, moves.
    static constexpr double kLongestMovingInterval = 0.05;
    // Samples of moving frames kept for the medians: minutes of movement.
    static constexpr std::size_t kMaxSamples = 1 << 16;

    void Add(const FrameSample& frame);
    // The main thread's CPU time so far and the steady clock, as Add's callers take them.
    static double ThreadCpuSeconds();
    static double WallSeconds();

    std::uint64_t Frames() const { return frames_; }
    std::uint64_t Presented() const { return presented_; }
    MovingFrames Moving() const;
    // One line: frames run and shown, and the moving frames' rate, CPU and pixels.
    std::string Summary() const;

private:
    std::uint64_t frames_ = 0;
    std::uint64_t presented_ = 0;
    bool lastPresented_ = false;
    double movingCpu_ = 0.0;
    double movingWall_ = 0.0;
    std::size_t movingCount_ = 0;
    std::vector<FrameSample> moving_;
};

} // namespace engine
