#include "engine/backend/frame_stats.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

template <typename T, typename Key> T MedianBy(std::vector<FrameSample> samples, Key key) {
    if (samples.empty()) {
        return T{};
    }
    const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end(),
                     [&key](const FrameSample& a, const FrameSample& b) { return key(a) < key(b); });
    return key(*middle);
}

} // namespace

double FrameStats::ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double FrameStats::WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void FrameStats::Add(const FrameSample& frame) {
    ++frames_;
    const bool moving = frame.presented && lastPresented_ && frame.wallSeconds <= kLongestMovingInterval;
    lastPresented_ = frame.presented;
    if (!frame.presented) {
        return;
    }
    ++presented_;
    if (!moving) {
        return;
    }
    ++movingCount_;
    movingCpu_ += frame.cpuSeconds;
    movingWall_ += frame.wallSeconds;
    if (moving_.size() < kMaxSamples) {
        moving_.push_back(frame);
    }
}

MovingFrames FrameStats::Moving() const {
    if (movingCount_ == 0) {
        return {};
    }
    return {.count = movingCount_,
            .perSecond = movingWall_ > 0.0 ? static_cast<double>(movingCount_) / movingWall_ : 0.0,
            .meanCpuSeconds = movingCpu_ / static_cast<double>(movingCount_),
            .medianCpuSeconds = MedianBy<double>(moving_, [](const FrameSample& s) { return s.cpuSeconds; }),
            .medianPixels = MedianBy<std::size_t>(moving_, [](const FrameSample& s) { return s.pixels; })};
}

std::string FrameStats::Summary() const {
    const MovingFrames moving = Moving();
    char line[256];
    std::snprintf(line, sizeof line,
                  "Frames: %llu run, %llu shown; moving: %zu, %.1f a second, CPU %.0f us each (median; "
                  "mean %.0f us), %zu pixels each (median)",
                  static_cast<unsigned long long>(frames_), static_cast<unsigned long long>(presented_),
                  moving.count, moving.perSecond, moving.medianCpuSeconds * 1e6, moving.meanCpuSeconds * 1e6,
                  moving.medianPixels);
    return line;
}

} // namespace engine
