#include "engine/backend/sdl_events.h"

#include "engine/backend/sdl_window.h"

#include <SDL.h>

namespace engine {
namespace {

// Finger ids start one above this, so the mouse and a finger cannot share an id.
constexpr int kMousePointer = 0;

// Scales each axis by drawable pixels per window point: in a window 400 points wide with an
// 800-pixel drawable, x = 100 becomes 200. A zero window size gives a scale of 1 instead of a
// division by zero.
PixelPoint MouseToPixels(int x, int y, const WindowMetrics& metrics) {
    const float sx = metrics.windowSize.width > 0 ? static_cast<float>(metrics.drawableSize.width) /
                                                        static_cast<float>(metrics.windowSize.width)
                                                  : 1.0f;
    const float sy = metrics.windowSize.height > 0 ? static_cast<float>(metrics.drawableSize.height) /
                                                         static_cast<float>(metrics.windowSize.height)
                                                   : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

// SDL gives finger positions as fractions of the window, so the drawable size alone maps them: x =
// 0.25 on an 800-pixel-wide drawable is 200.
PixelPoint FingerToPixels(float x, float y, const WindowMetrics& metrics) {
    return {x * static_cast<float>(metrics.drawableSize.width),
            y * static_cast<float>(metrics.drawableSize.height)};
}

std::optional<Key> KeyOf(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    }
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    }
    switch (code) {
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Return;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_LCTRL:
        return Key::LeftCtrl;
    case SDLK_RCTRL:
        return Key::RightCtrl;
    case SDLK_LSHIFT:
        return Key::LeftShift;
    case SDLK_RSHIFT:
        return Key::RightShift;
    case SDLK_LALT:
        return Key::LeftAlt;
    case SDLK_RALT:
        return Key::RightAlt;
    default:
        return std::nullopt;
    }
}

// Touchpads report fingers too, but those move the cursor; only a screen's touches are pointers.
bool IsScreenTouch(SDL_TouchID touch) {
    // SDL looks touch devices up through the video driver, which events made by hand may lack.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return true;
    }
    const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(touch);
    return type != SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE && type != SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

} // namespace

void SdlEventTranslator::AddPointer(PlatformEvents& events, PointerEvent pointer) const {
    // Only the newest entry can absorb a move, and only when it is a move of the same pointer.
    // Downs and ups are therefore never overwritten, and alternating moves of two fingers stay
    // separate, which keeps the order of events.
    if (pointer.phase == PointerPhase::Move && !events.pointers.empty()) {
        PointerEvent& last = events.pointers.back();
        if (last.id == pointer.id && last.phase == PointerPhase::Move) {
            last.position = pointer.position;
            return;
        }
    }
    events.pointers.push_back(pointer);
}

void SdlEventTranslator::CancelAll(PlatformEvents& events) {
    if (leftDown_) {
        AddPointer(events, {.id = kMousePointer, .phase = PointerPhase::Cancel, .position = lastMouse_});
        leftDown_ = false;
    }
    for (const auto& [finger, id] : fingers_) {
        AddPointer(events, {.id = id, .phase = PointerPhase::Cancel, .position = fingerPositions_[id]});
    }
    // Cleared after the loop, which reads both maps. Later motion or up events of these fingers
    // find no id and are dropped until the finger goes down again.
    fingers_.clear();
    fingerPositions_.clear();
}

// Looks up the pointer id of a finger on a given touch device. An unknown finger gets a new id if
// create is set, as it is for a finger going down, and -1 otherwise.
int SdlEventTranslator::FingerPointer(std::int64_t touch, std::int64_t finger, bool create) {
    const auto key = std::make_pair(touch, finger);
    if (const auto found = fingers_.find(key); found != fingers_.end()) {
        return found->second;
    }
    if (!create) {
        return -1;
    }
    // The keys of fingerPositions_ are the ids in use: with 1 and 3 down, the next finger gets 2.
    int id = kMousePointer + 1;
    while (fingerPositions_.contains(id)) {
        ++id;
    }
    fingers_.emplace(key, id);
    // Reserves the id; Translate stores the real position straight after.
    fingerPositions_.emplace(id, PixelPoint{});
    return id;
}

void SdlEventTranslator::Translate(const SDL_Event& event, const WindowMetrics& metrics,
                                   PlatformEvents& events) {
    switch (event.type) {
    case SDL_QUIT:
        events.quit = true;
        return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        events.redraw = true;
        return;
    case SDL_WINDOWEVENT:
        TranslateWindow(event.window, metrics, events);
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.key.repeat != 0) {
            return;
        }
        if (const std::optional<Key> key = KeyOf(event.key.keysym.sym)) {
            events.keys.push_back({.key = *key, .down = event.type == SDL_KEYDOWN});
        }
        return;
    case SDL_TEXTINPUT:
        events.text += event.text.text;
        return;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which == SDL_TOUCH_MOUSEID) {
            return;
        }
        // As the system reports it: a flipped ("natural") direction is the player's own choice.
        events.wheels.push_back({.position = MouseToPixels(event.wheel.mouseX, event.wheel.mouseY, metrics),
                                 .dx = event.wheel.preciseX,
                                 .dy = event.wheel.preciseY});
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        TranslateMouseButton(event.button, metrics, events);
        return;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !leftDown_) {
            return;
        }
        lastMouse_ = MouseToPixels(event.motion.x, event.motion.y, metrics);
        AddPointer(events, {.id = kMousePointer, .phase = PointerPhase::Move, .position = lastMouse_});
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        TranslateFinger(event.tfinger, metrics, events);
        return;
    default:
        return;
    }
}

void SdlEventTranslator::TranslateWindow(const SDL_WindowEvent& window, const WindowMetrics& metrics,
                                         PlatformEvents& events) {
    if (window.event == SDL_WINDOWEVENT_SIZE_CHANGED || window.event == SDL_WINDOWEVENT_EXPOSED ||
        window.event == SDL_WINDOWEVENT_SHOWN || window.event == SDL_WINDOWEVENT_RESTORED ||
        window.event == SDL_WINDOWEVENT_MAXIMIZED) {
        events.redraw = true;
    }
    if (window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        events.resized = metrics.drawableSize;
    } else if (window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        CancelAll(events);
        events.focused = false;
    } else if (window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        events.focused = true;
    }
}

void SdlEventTranslator::TranslateMouseButton(const SDL_MouseButtonEvent& button,
                                              const WindowMetrics& metrics, PlatformEvents& events) {
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) {
        return;
    }
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    // An up without a down (pressed outside the window) or a second down is no touch.
    if (down == leftDown_) {
        return;
    }
    leftDown_ = down;
    lastMouse_ = MouseToPixels(button.x, button.y, metrics);
    AddPointer(
        events,
        {.id = kMousePointer, .phase = down ? PointerPhase::Down : PointerPhase::Up, .position = lastMouse_});
}

void SdlEventTranslator::TranslateFinger(const SDL_TouchFingerEvent& finger, const WindowMetrics& metrics,
                                         PlatformEvents& events) {
    if (!IsScreenTouch(finger.touchId)) {
        return;
    }
    const bool down = finger.type == SDL_FINGERDOWN;
    const int id = FingerPointer(finger.touchId, finger.fingerId, down);
    if (id < 0) {
        return;
    }
    const PixelPoint position = FingerToPixels(finger.x, finger.y, metrics);
    fingerPositions_[id] = position;
    PointerPhase phase = PointerPhase::Move;
    if (down) {
        phase = PointerPhase::Down;
    } else if (finger.type == SDL_FINGERUP) {
        phase = PointerPhase::Up;
        fingers_.erase({finger.touchId, finger.fingerId});
        fingerPositions_.erase(id);
    }
    AddPointer(events, {.id = id, .phase = phase, .position = position});
}

PlatformEvents PumpSdlEvents(SdlEventTranslator& translator, const SdlWindow& window) {
    PlatformEvents events;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Read for each event: a size change is already in the window's state when it is queued.
        const WindowMetrics metrics{.windowSize = window.Size(), .drawableSize = window.DrawableSize()};
        translator.Translate(event, metrics, events);
        events.any = true;
    }
    return events;
}

} // namespace engine
