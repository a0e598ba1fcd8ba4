#pragma once
// Turns a queue of raw pointer events into the touch list of each frame.
//
// Each frame a touch changes phase at most once: a press and a release that arrive in the same frame
// become Began in that frame and Ended in the next, so a quick tap is never lost. An ended or
// cancelled touch is listed for exactly one frame; a touch that did not move is Stationary. With
// multi-touch off only the first finger counts: presses of other pointers while it is down are
// dropped, and a press in the frame the first finger is lifted waits for the next frame.

#include "engine/input/platform_events.h"
#include "engine/input/touch.h"

#include <deque>
#include <vector>

namespace engine {

struct PointerInput {
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Down;
    Vec2 position{}; // screen pixels, origin bottom-left, y up
};

class TouchTracker {
public:
    void Queue(const PointerInput& input) { queue_.push_back(input); }
    // Builds this frame's touch list from the events queued since the last call.
    void BeginFrame();
    void Clear();

    const std::vector<Touch>& touches() const { return touches_; }
    bool multiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

private:
    enum class Outcome { Applied, Deferred, Dropped };
    Outcome Apply(const PointerInput& input, std::vector<int>& changedThisFrame);
    Touch* Find(int pointerId);

    std::deque<PointerInput> queue_;
    std::vector<Touch> touches_;
    bool multiTouch_ = true;
};

} // namespace engine
