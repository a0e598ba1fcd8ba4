#include "framework/widgets/simple_finger_gestures.h"

#include "engine/input/input.h"

namespace TOOLS {
namespace {

// Shared by every recogniser in every scene; never cleared.
GestureTagRegistry& GesturesTags() {
    // Built on the first call, so it exists whichever recogniser or caller comes first.
    static GestureTagRegistry registry;
    return registry;
}

// The event of each gesture, in the order of GestureType's values.
constexpr GestureEvent SimpleFingerGestures::*kGestureEvents[] = {
    &SimpleFingerGestures::onSwipeLeftEvent,
    &SimpleFingerGestures::onSwipeRightEvent,
    &SimpleFingerGestures::onSwipeUpEvent,
    &SimpleFingerGestures::onSwipeDownEvent,
};

} // namespace

void SimpleFingerGestures::Reflect(engine::TypeBuilder<SimpleFingerGestures>& t) {
    t.Field("checkDistance", &SimpleFingerGestures::checkDistance)
        .Field("gesturesTag", &SimpleFingerGestures::gesturesTag)
        .Field("onSwipeLeftEvent", &SimpleFingerGestures::onSwipeLeftEvent)
        .Field("onSwipeRightEvent", &SimpleFingerGestures::onSwipeRightEvent)
        .Field("onSwipeUpEvent", &SimpleFingerGestures::onSwipeUpEvent)
        .Field("onSwipeDownEvent", &SimpleFingerGestures::onSwipeDownEvent);
}

void SimpleFingerGestures::SetGestureValid(const std::string& stag, bool valid) {
    GesturesTags().Set(stag, valid);
}

void SimpleFingerGestures::AddGestureValid(const std::string& stag) {
    GesturesTags().Add(stag);
}

void SimpleFingerGestures::Awake() {
    AddGestureValid(gesturesTag);
}

void SimpleFingerGestures::Update() {
    // Frames with several fingers are skipped whole, so neither a start nor an end is taken from
    // them.
    if (!GesturesTags().IsValid(gesturesTag) || engine::Input::touchCount() != 1) {
        return;
    }
    const engine::Touch touch = engine::Input::GetTouch(0);
    // Other phases are ignored: the path between start and end plays no part in the result.
    if (touch.phase == engine::TouchPhase::Began) {
        DoTouchStart(touch.position);
    } else if (touch.phase == engine::TouchPhase::Ended) {
        DoTouchEnd(touch.position);
    }
}

void SimpleFingerGestures::DoTouchStart(engine::Vec2 pos) {
    screenPos = pos;
}

void SimpleFingerGestures::DoTouchEnd(engine::Vec2 pos) {
    // The gesture's value is the index into kGestureEvents, so swipe_up (2) picks onSwipeUpEvent.
    // A change to the enum's order needs the same change in the table.
    if (const auto gesture = ClassifySwipe(screenPos, pos, checkDistance)) {
        (this->*kGestureEvents[static_cast<int>(*gesture)]).Invoke(*gesture);
    }
}

} // namespace TOOLS
