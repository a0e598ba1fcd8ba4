#include "engine/backend/frame_stats.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

FrameSample Shown(double cpu, double wall, std::size_t pixels) {
    return {.presented = true, .pixels = pixels, .cpuSeconds = cpu, .wallSeconds = wall};
}

// Moving frames are those shown right after a shown frame, at most 50 ms after it: the first of a
// run, frames after one that showed nothing and a clock's tick after a wait are not.
TEST(FrameStats, CountsOnlyFramesShownOneAfterAnotherAtTheFrameRate) {
    FrameStats stats;
    stats.Add(Shown(0.002, 0.5, 900)); // after a wait: the start of a run
    stats.Add(Shown(0.0004, 0.02, 100));
    stats.Add(Shown(0.0001, 0.02, 300));
    stats.Add(Shown(0.0003, 0.02, 200));
    stats.Add({.presented = false, .cpuSeconds = 0.00005, .wallSeconds = 0.02});
    stats.Add(Shown(0.0009, 0.02, 5000)); // after a frame that showed nothing
    stats.Add(Shown(0.0002, 0.1, 50));    // a tick a tenth of a second later
    EXPECT_EQ(stats.Frames(), 7u);
    EXPECT_EQ(stats.Presented(), 6u);
    const MovingFrames moving = stats.Moving();
    EXPECT_EQ(moving.count, 3u);
    EXPECT_NEAR(moving.perSecond, 50.0, 1e-9);
    EXPECT_NEAR(moving.meanCpuSeconds, 0.0008 / 3, 1e-12);
    EXPECT_DOUBLE_EQ(moving.medianCpuSeconds, 0.0003);
    EXPECT_EQ(moving.medianPixels, 200u);
    EXPECT_NE(stats.Summary().find("moving: 3, 50.0 a second, CPU 300 us each"), std::string::npos)
        << stats.Summary();
}

TEST(FrameStats, WithoutMovingFramesSaysSo) {
    FrameStats stats;
    stats.Add(Shown(0.001, 0.5, 10));
    EXPECT_EQ(stats.Moving().count, 0u);
    EXPECT_NE(stats.Summary().find("moving: 0, 0.0 a second"), std::string::npos) << stats.Summary();
}

} // namespace
} // namespace engine
