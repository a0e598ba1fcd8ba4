#pragma once
// A frame's input as a backend reports it: plain values with no type of any window library, so that
// every backend (the SDL one, the headless one, test scripts) produces the same thing and the input
// code never sees where it came from. Positions are in drawable pixels, the renderer's coordinates
// (origin top-left, y down); Input::QueuePlatformEvents flips them to the screen's.

#include "engine/input/keys.h"
#include "engine/render/pixel_types.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
    int id = 0;
    PointerPhase phase = PointerPhase::Down;
    PixelPoint position{};
    bool operator==(const PointerEvent&) const = default;
};

struct WheelEvent {
    PixelPoint position{};
    // Notches: y > 0 away from the user, x > 0 to the right.
    float dx = 0.0f;
    float dy = 0.0f;
    bool operator==(const WheelEvent&) const = default;
};

struct PlatformEvents {
    bool quit = false;
    // In the order they happened; consecutive moves of one pointer are merged into the last.
    std::vector<PointerEvent> pointers{};
    std::vector<KeyEvent> keys{};
    // Typed text in UTF-8, in the order typed.
    std::string text{};
    std::vector<WheelEvent> wheels{};
    // The window's last change of focus in these events: false lost, true gained.
    std::optional<bool> focused{};
    // The drawable size in pixels after the window changed size.
    std::optional<PixelSize> resized{};
    // The window's pixels must be drawn again: it was exposed, shown, restored or resized.
    bool redraw = false;
    // Any event at all came (a wake-up too): the frame after it must run.
    bool any = false;
};

} // namespace engine
