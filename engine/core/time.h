#pragma once
// Game time. The frame loop advances it by each frame's delta (headless runs: exactly 1/60 s), so
// everything timed in game time is exact in tests.

#include <cstdint>

namespace engine {

namespace Time {
inline constexpr float kFixedDeltaTime = 0.02f;
// Seconds since start-up, in game time.
float time();
double timeAsDouble();
// The current frame's delta; inside FixedUpdate, the fixed step.
float deltaTime();
float fixedDeltaTime();
std::uint64_t frameCount();
// Wall-clock milliseconds since the program started (the tick count).
std::int64_t realtimeMilliseconds();
} // namespace Time

} // namespace engine
