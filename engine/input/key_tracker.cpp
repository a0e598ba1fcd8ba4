#include "engine/input/key_tracker.h"

namespace engine {

void KeyTracker::Clear() {
    queue_.clear();
    held_.reset();
    pressed_.reset();
    released_.reset();
}

void KeyTracker::BeginFrame() {
    pressed_.reset();
    released_.reset();
    std::bitset<kKeyCount> changed;
    std::deque<KeyEvent> later;
    for (const KeyEvent& event : queue_) {
        const std::size_t key = Index(event.key);
        // Once an event of a key waits, the later ones of that key wait behind it.
        if (changed.test(key)) {
            later.push_back(event);
            continue;
        }
        if (event.down && !held_.test(key)) {
            held_.set(key);
            pressed_.set(key);
            changed.set(key);
        } else if (!event.down && held_.test(key)) {
            held_.reset(key);
            released_.set(key);
            changed.set(key);
        }
    }
    queue_.swap(later);
}

} // namespace engine
