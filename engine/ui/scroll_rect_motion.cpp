/*
 * Stateless arithmetic for scrolling: a damped spring, a rubber band and a speed decay, with the
 * caller keeping the speed between frames.
 */
#include "engine/ui/scroll_rect_motion.h"

#include <algorithm>
#include <cmath>

namespace engine::ScrollMotion {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A close approximation of exp(-x).
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Reaching or crossing the target ends the motion there, so the spring does not swing past it.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // Approaches viewSize as the stretch grows: 50 in a view of 100 gives about 21.6.
    const float give = (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize;
    return overStretch < 0.0f ? -give : give;
}

float Decelerate(float velocity, float rate, float deltaTime) {
    // The power makes the slowdown independent of frame rate.
    velocity *= std::pow(std::clamp(rate, 0.0f, 1.0f), deltaTime);
    return std::abs(velocity) < 1.0f ? 0.0f : velocity;
}

} // namespace engine::ScrollMotion
