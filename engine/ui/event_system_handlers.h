#pragma once
// What the event system tells the components of the UI elements that touches reach. A component
// takes a kind of event by deriving from its handler interface; the event goes to the nearest
// object, from the touched element up through its ancestors, that has an active, enabled
// component taking it.

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    // Screen pixels, origin bottom-left, y up.
    Vec2 position{};
    // Movement since the last frame.
    Vec2 delta{};
    Vec2 pressPosition{};
    // The element under the pointer now (the top-most graphic taking touches), if any.
    Ref<GameObject> pointerCurrentRaycast{};
    // The element the press landed on.
    Ref<GameObject> rawPointerPress{};
    // The object that took the press: the pointer-down handler, or else the click handler.
    Ref<GameObject> pointerPress{};
    // The object that takes drags of this press (a scroll rect), if any.
    Ref<GameObject> pointerDrag{};
    bool dragging = false;
    // Cleared once a drag takes the touch over from the press.
    bool eligibleForClick = false;
    // A wheel turn: notches, y > 0 away from the user, x > 0 to the right.
    Vec2 scrollDelta{};
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

// Press and release on the same element.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

// At the press, on the object that would take a drag of it.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

} // namespace engine

namespace engine {

// A turn of the mouse wheel over the element.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

} // namespace engine
