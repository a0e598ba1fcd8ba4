#pragma once
// The event system turns each frame's touches into UI events (event_system_handlers.h), before
// the components' updates.
//
//   press    the top-most graphic that takes touches under the finger (the last one drawn) is hit;
//            pointer down goes to it or the nearest ancestor that handles it. An element under a
//            blocking graphic (a full-screen mask) is not hit at all.
//   move     once the finger has moved pixelDragThreshold() from the press, the object that
//            handles drags gets begin drag, then a drag for every movement; if that is not the
//            pressed object, the press ends there (pointer up) and can no longer click.
//   release  pointer up to the pressed object; a click when the element under the finger now
//            leads to the same click handler; end drag if dragging. A cancelled touch never
//            clicks.
//   wheel    a turn of the mouse wheel goes to the nearest handler of scrolls at or above the
//            top-most graphic under the mouse pointer.
//
// Main thread only. Install() once per world, after Input::Install(), outside any System hook.

#include "engine/core/game_object.h"
#include "engine/core/math.h"

#include <functional>

namespace engine {

class Graphic;
class RectTransform;

class EventSystem {
public:
    // Registers the frame hook with the world and forgets every press and capture.
    static void Install();

    static float pixelDragThreshold();
    static void SetPixelDragThreshold(float pixels);

    // The top-most graphic taking touches at a screen point, null if none. While touches are
    // captured only graphics under the capturing object count.
    static Graphic* RaycastTopmost(Vec2 screenPoint);

    // Until released (or until `root` is destroyed) presses reach only elements under `root`; a
    // press anywhere else calls `onPressOutside` and reaches nothing. A new capture replaces the
    // old one. An open dropdown list captures touches this way.
    static void CaptureTouches(GameObject& root, std::function<void()> onPressOutside);
    // Ends the capture if `root` holds it.
    static void ReleaseTouches(const GameObject& root);

    // A screen point in a rectangle's own space, through its canvas (and the main camera for a
    // world-space canvas). False when nothing shows the rectangle.
    static bool ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screenPoint, Vec2& local);
};

} // namespace engine
