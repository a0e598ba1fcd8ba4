/*
 * Replays queued pointer events against the touch list, one frame at a time. BeginFrame drops
 * finished touches, resets the rest, then hands each event to Apply, which applies it, drops it or
 * defers it. Deferred events keep their order and go ahead of whatever is queued for the next
 * frame.
 */
#include "engine/input/touch_tracker.h"

#include <algorithm>

namespace engine {
namespace {

bool IsOver(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

Touch* TouchTracker::Find(int pointerId) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [pointerId](const Touch& touch) { return touch.fingerId == pointerId; });
    return it == touches_.end() ? nullptr : &*it;
}

// Turns multi-touch back on as well, so Input::Install undoes an earlier switch-off.
void TouchTracker::Clear() {
    queue_.clear();
    touches_.clear();
    multiTouch_ = true;
}

void TouchTracker::BeginFrame() {
    std::erase_if(touches_, IsOver);
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    std::vector<int> changed;
    // Once an event of a pointer waits, the later ones of that pointer wait behind it.
    std::vector<int> waiting;
    std::deque<PointerInput> later;
    for (const PointerInput& input : queue_) {
        // With multi-touch off, a deferred press has no touch yet. Without the waiting check its
        // release would reach Apply and be dropped, and the touch would begin later with nothing
        // to end it.
        if (Contains(waiting, input.pointerId) || Apply(input, changed) == Outcome::Deferred) {
            waiting.push_back(input.pointerId);
            later.push_back(input);
        }
    }
    queue_.swap(later);
    for (Touch& touch : touches_) {
        // Moves can cancel out: from x 10 to 14 and back to 10 sums to zero.
        if (touch.phase == TouchPhase::Moved && touch.deltaPosition == Vec2{}) {
            touch.phase = TouchPhase::Stationary;
        }
    }
}

TouchTracker::Outcome TouchTracker::Apply(const PointerInput& input, std::vector<int>& changed) {
    Touch* touch = Find(input.pointerId);
    const bool changedThisFrame = Contains(changed, input.pointerId);
    if (input.phase == PointerPhase::Down) {
        if (touch != nullptr) {
            // A second press without a release: the old touch is cancelled and the new one begins
            // next frame.
            if (!changedThisFrame) {
                touch->phase = TouchPhase::Canceled;
                changed.push_back(input.pointerId);
            }
            return Outcome::Deferred;
        }
        // A finger still down drops the press. If only finished touches remain, the press waits,
        // because the next BeginFrame erases them.
        if (!multiTouch_ && !touches_.empty()) {
            return std::all_of(touches_.begin(), touches_.end(), IsOver) ? Outcome::Deferred
                                                                         : Outcome::Dropped;
        }
        touches_.push_back(
            {.fingerId = input.pointerId, .position = input.position, .phase = TouchPhase::Began});
        changed.push_back(input.pointerId);
        return Outcome::Applied;
    }
    if (touch == nullptr) {
        return Outcome::Dropped; // a pointer that never pressed, or one that multi-touch off ignores
    }
    if (changedThisFrame) {
        return Outcome::Deferred;
    }
    // Adds up, since several moves may apply in one frame: from x 10 to 14, then 11, gives 4 - 3 =
    // 1.
    touch->deltaPosition = touch->deltaPosition + (input.position - touch->position);
    touch->position = input.position;
    switch (input.phase) {
    case PointerPhase::Move:
        touch->phase = TouchPhase::Moved;
        // Returns before the pointer is marked as changed, so further moves or a release can still
        // apply this frame.
        return Outcome::Applied;
    case PointerPhase::Up:
        touch->phase = TouchPhase::Ended;
        break;
    case PointerPhase::Cancel:
        touch->phase = TouchPhase::Canceled;
        break;
    case PointerPhase::Down:
        break;
    }
    changed.push_back(input.pointerId);
    return Outcome::Applied;
}

} // namespace engine
