#pragma once
// Turns a queue of key events into the key state of each frame, as the touch tracker does for
// pointers: each frame a key changes at most once, so a press and a release that arrive in the
// same frame are a press in that frame and a release in the next, and a quick tap is never lost.
// A press of a key already down and a release of a key that is up change nothing.

#include "engine/input/keys.h"

#include <bitset>
#include <deque>

namespace engine {

class KeyTracker {
public:
    void Queue(KeyEvent event) { queue_.push_back(event); }
    // Builds this frame's key state from the events queued since the last call.
    void BeginFrame();
    void Clear();

    // Down now (pressed this frame or earlier, not released yet).
    bool Held(Key key) const { return held_.test(Index(key)); }
    bool PressedThisFrame(Key key) const { return pressed_.test(Index(key)); }
    bool ReleasedThisFrame(Key key) const { return released_.test(Index(key)); }
    bool AnyPressedThisFrame() const { return pressed_.any(); }

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    std::deque<KeyEvent> queue_;
    std::bitset<kKeyCount> held_;
    std::bitset<kKeyCount> pressed_;
    std::bitset<kKeyCount> released_;
};

} // namespace engine
