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
//   - typed text, as the system composes it from the keys (UTF-8)
//   - the mouse wheel, in notches, where the mouse pointer is
//   - quit requests and size changes; exposes, restores and resizes as a need to redraw
//   - positions in drawable pixels, the renderer's coordinates (origin top-left, y down)
// Missing:
//   - pen pressure
//
// The values it makes are the backend-neutral ones of engine/input/platform_events.h.

#include "engine/input/platform_events.h"
#include "engine/render/pixel_types.h"

#include <cstdint>
#include <map>
#include <utility>

union SDL_Event;
struct SDL_WindowEvent;
struct SDL_MouseButtonEvent;
struct SDL_TouchFingerEvent;

namespace engine {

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
    void TranslateWindow(const SDL_WindowEvent& window, const WindowMetrics& metrics, PlatformEvents& events);
    void TranslateMouseButton(const SDL_MouseButtonEvent& button, const WindowMetrics& metrics,
                              PlatformEvents& events);
    void TranslateFinger(const SDL_TouchFingerEvent& finger, const WindowMetrics& metrics,
                         PlatformEvents& events);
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
