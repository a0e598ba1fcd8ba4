#pragma once
// Easing curves of the tweening stand-in: progress t in 0..1 of a tween's time to the fraction of
// the way from its start value to its end value.

namespace platform::tween {

enum class Ease { Linear, OutQuad };

// Tweens that are given no easing decelerate towards their end value.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t is clamped to 0..1, so that 0 is the start and 1 exactly the end.
float Evaluate(Ease ease, float t);

} // namespace platform::tween
