#pragma once
// The motion rules of the scroll rect as plain functions of numbers.

namespace engine::ScrollMotion {

// Moves `current` towards `target` like a critically damped spring that takes about
// `smoothTime` seconds, updating `velocity`; it never overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

// How far content dragged `overStretch` past its end actually goes: less and less as the
// stretch grows, never more than `viewSize`.
float RubberDelta(float overStretch, float viewSize);

// Velocity after `deltaTime` seconds of gliding, keeping `rate` of it per second; speeds under
// one unit per second stop.
float Decelerate(float velocity, float rate, float deltaTime);

} // namespace engine::ScrollMotion
