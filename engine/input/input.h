#pragma once
// The touch screen and mouse as the game sees them. Backends and test scripts queue raw pointer
// events (the mouse is pointer 0, fingers 1, 2, …); at the start of each frame, before the physics
// steps, the queue becomes the frame's touch list (see touch_tracker.h for the rules).
//
// A pointer filter lets a layer drawn above the game (the ad network's overlays) take pointer events
// as they are queued, before the touch list and the event system see them. It is asked about every
// event of a pointer the game holds or that is new; a press it takes makes the rest of that pointer's
// events, up to its release, its own. When it takes an event of a pointer the game already holds, the
// game sees that touch cancelled, so nothing stays pressed and nothing clicks.
//
// Keys and the mouse wheel come the same way: queued by backends and scripts, they become the
// frame's key state (key_tracker.h) and wheel list at the start of the frame. Such a layer may take
// them too, through a key filter and a wheel filter: the key filter is asked about key presses only,
// so that a key held when the layer came up is still seen released. A component reads keys
// in its Update: `Input::GetKeyDown(Key::Z) && Input::ControlHeld()` is Ctrl+Z pressed this frame.
//
// Main thread only. Install() must run once for each world (World::Reset forgets its systems),
// outside of any System hook.

#include "engine/core/math.h"
#include "engine/input/key_tracker.h"
#include "engine/input/keys.h"
#include "engine/input/platform_events.h"
#include "engine/input/touch.h"
#include "engine/input/touch_tracker.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One turn of the mouse wheel, in notches: y > 0 is away from the user (scroll up), x > 0 right.
struct WheelInput {
    Vec2 position{}; // where the pointer was: screen pixels, origin bottom-left, y up
    Vec2 delta{};
    bool operator==(const WheelInput&) const = default;
};

class Input {
public:
    // Registers the frame hook with the world and forgets every pointer and touch.
    static void Install();

    // `position` in screen pixels, origin bottom-left, y up.
    static void QueuePointer(int pointerId, PointerPhase phase, Vec2 position);
    // The backend's pointers, keys and wheel turns, whose positions are top-left based, y down, on a
    // screen this high.
    static void QueuePlatformEvents(const PlatformEvents& events, int screenHeight);

    // True when the filter takes the event. An empty filter takes nothing; Install() keeps the filter.
    using PointerFilter = std::function<bool(const PointerInput&)>;
    static void SetPointerFilter(PointerFilter filter);
    // True when the filter takes the press; empty filters take nothing; Install() keeps them.
    using KeyFilter = std::function<bool(const KeyEvent&)>;
    static void SetKeyFilter(KeyFilter filter);
    using WheelFilter = std::function<bool(const WheelInput&)>;
    static void SetWheelFilter(WheelFilter filter);

    static int touchCount();
    // Throws std::out_of_range for an index outside 0..touchCount()-1.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // The mouse, read from pointer 0: button 0 only.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Where pointer 0 was last seen.
    static Vec2 mousePosition();

    static void QueueKey(KeyEvent event);
    // Down now.
    static bool GetKey(Key key);
    // Went down, or up, in this frame.
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // Some key went down in this frame.
    static bool AnyKeyDown();
    // Either Ctrl key is down.
    static bool ControlHeld();

    // Text typed, in UTF-8, as the system composes it from the keys (a letter key gives its letter,
    // in capitals with Shift; Ctrl with a key gives none). What was queued before a frame is that
    // frame's typed text.
    static void QueueText(std::string_view text);
    static const std::string& typedText();

    static void QueueWheel(WheelInput wheel);
    // The wheel's turns in this frame, in order.
    static const std::vector<WheelInput>& wheels();
    // Their sum.
    static Vec2 mouseScrollDelta();
};

} // namespace engine
