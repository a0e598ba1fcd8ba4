#include "engine/core/time.h"

#include "engine/core/world.h"

#include <chrono>

namespace engine::Time {

float time() {
    return World::Get().time();
}
double timeAsDouble() {
    return World::Get().timeAsDouble();
}
float deltaTime() {
    return World::Get().deltaTime();
}
float fixedDeltaTime() {
    // A constant, but asked for by what moves on the physics step: that is time-dependent too.
    World::Get().deltaTime();
    return kFixedDeltaTime;
}
std::uint64_t frameCount() {
    return World::Get().frameCount();
}

std::int64_t realtimeMilliseconds() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace engine::Time
