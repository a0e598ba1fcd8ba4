#pragma once
// Turns a single-finger touch into a swipe when it ends: left, right, up or down, by the longer
// axis of the movement (a tie is vertical), if it is at least `checkDistance` pixels long. Only
// frames with exactly one touch count. Recognisers that share a non-empty `gesturesTag` are
// silenced and woken together with SetGestureValid, in every scene, for the rest of the run.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "framework/widgets/gesture_event.h"

#include <cstdint>
#include <string>

namespace TOOLS {

class SimpleFingerGestures : public engine::Component {
    ENGINE_COMPONENT(SimpleFingerGestures, "TOOLS.SimpleFingerGestures", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<SimpleFingerGestures>& t);

    std::int32_t checkDistance = 1; // screen pixels
    std::string gesturesTag;        // empty: no group
    GestureEvent onSwipeLeftEvent;
    GestureEvent onSwipeRightEvent;
    GestureEvent onSwipeUpEvent;
    GestureEvent onSwipeDownEvent;

    // Only a tag that some recogniser has registered can be switched; the empty tag never is.
    static void SetGestureValid(const std::string& stag, bool valid);

protected:
    // Registers the tag (valid) unless it is registered already; fields from data are set by now.
    void Awake() override;
    // Reads the touch list: a began touch marks the start, an ended one is judged.
    void Update() override;

private:
    static void AddGestureValid(const std::string& stag);
    void DoTouchStart(engine::Vec2 pos);
    void DoTouchEnd(engine::Vec2 pos);

    // Where the last touch that this recogniser saw begin began; (0, 0) before any.
    engine::Vec2 screenPos{};
};

} // namespace TOOLS
