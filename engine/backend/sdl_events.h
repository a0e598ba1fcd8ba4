#pragma once
// SDL2 event translation: SDL's queue becomes one plain PlatformEvents value per frame.
//
// Implemented:
//   - the mouse's left button as pointer 0 (down, move while held, up); other buttons and
//     hovering are ignored, and so are the mouse events SDL makes up from touches
//   - touch-screen fingers as pointers 1, 2, … (the lowest free id, kept for the whole touch);
//     touchpad fingers are not screen touches and are ignored
//   - losing the window's focus cancels every pointer that is down; focus changes are reported
//   - keys of keys.h going down and up (auto-repeat dropped; the keypad's Enter is Return)
//   - the mouse wheel, in notches, where the mouse pointer is
//   - quit requests and size changes; exposes, restores and resizes as a need to redraw
//   - positions in drawable pixels, the renderer's coordinates (origin top-left, y down)
// Missing:
//   - text input, pen pressure
//
// The value types hold no SDL type, so other backends (the headless one) can produce them too.

#include "engine/input/keys.h"
#include "engine/render/pixel_types.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

union SDL_Event;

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

// What translation needs of the window to map mouse points and normalised finger positions.
struct WindowMetrics {
    PixelSize windowSize{};
    PixelSize drawableSize{};
};

class SdlEventTranslator {
public:
    // Adds what the event means, if anything, to events.
    void Translate(const SDL_Event& event, const WindowMetrics& metrics, PlatformEvents& events);

private:
    void AddPointer(PlatformEvents& events, PointerEvent pointer) const;
    void CancelAll(PlatformEvents& events);
    int FingerPointer(std::int64_t touch, std::int64_t finger, bool create);

    bool leftDown_ = false;
    PixelPoint lastMouse_{};
    // Finger (touch device, finger) to pointer id, and each pointer's last position.
    std::map<std::pair<std::int64_t, std::int64_t>, int> fingers_;
    std::map<int, PixelPoint> fingerPositions_;
};

class SdlWindow;

// Drains SDL's event queue.
PlatformEvents PumpSdlEvents(SdlEventTranslator& translator, const SdlWindow& window);

} // namespace engine
