#pragma once
// The tweening stand-in: moves a transform's local x or local y to an end value over a duration
// of game time. Tweens advance once per frame, before the components' updates, by the frame's
// delta; any number may run at once, on the same target too (the one started last writes last).
// A tween whose target is destroyed ends silently. Main thread only.
//
//     platform::tween::DOLocalMoveY(content, 400.0f, 0.3f).OnComplete([] { ... });

#include "engine/core/transform.h"
#include "platform/tween/tween_ease.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform::tween {

using TweenId = std::uint64_t;

// A handle to a tween; it stays valid (and inert) after the tween has ended.
class Tween {
public:
    Tween() = default;
    explicit Tween(TweenId id) : id_(id) {}

    TweenId id() const { return id_; }
    // Running: started and neither completed nor killed.
    bool IsActive() const;
    // Stops the tween where it is; its completion callback does not run.
    void Kill();
    // Puts the target at the end value at once, runs the completion callback and stops.
    void Complete();

    Tween& SetEase(Ease ease);
    // Runs once when the tween reaches its end value, by time or by Complete().
    Tween& OnComplete(std::function<void()> callback);

private:
    TweenId id_ = 0;
};

// From the target's local value now to endValue over `duration` seconds; a duration of 0 or less
// arrives in the next frame.
Tween DOLocalMoveX(engine::Transform& target, float endValue, float duration);
Tween DOLocalMoveY(engine::Transform& target, float endValue, float duration);

namespace Tweens {
// The tweens that are running.
std::size_t ActiveCount();
// Stops every tween without completing it.
void KillAll();
} // namespace Tweens

} // namespace platform::tween
