#pragma once
// A list of listeners that the SDK calls when an ad event happens. Listeners are added and removed
// from any thread; the SDK raises the list on its own thread.
//
// Guarantee that makes captured pointers safe: once `Remove` or `Clear` has returned, the removed
// listeners are never called again, and none of them is still running on another thread (the call
// waits for a running one to finish). A listener may add or remove listeners, its own included,
// while it runs; a listener added during a raise is first called by the next raise.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace platform::ads {

using ListenerId = std::uint64_t;

template <typename... Args> class EventList {
public:
    using Listener = std::function<void(Args...)>;

    EventList() = default;
    EventList(const EventList&) = delete;
    EventList& operator=(const EventList&) = delete;

    // Returns the id to remove the listener with; an empty listener is not added and gets 0.
    ListenerId Add(Listener listener) {
        if (!listener) {
            return 0;
        }
        std::lock_guard lock(mutex_);
        const ListenerId id = nextId_++;
        listeners_.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
        return id;
    }

    // Returns whether a listener with that id was there.
    bool Remove(ListenerId id) {
        std::lock_guard lock(mutex_);
        return std::erase_if(listeners_, [id](const Entry& entry) { return entry.first == id; }) > 0;
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        listeners_.clear();
    }

    std::size_t Size() const {
        std::lock_guard lock(mutex_);
        return listeners_.size();
    }

    // Calls the listeners in the order they were added. The lock is held throughout, so that a
    // remover on another thread waits; it is recursive, so that listeners may change the list.
    void Raise(const Args&... args) {
        std::lock_guard lock(mutex_);
        const std::vector<Entry> snapshot = listeners_;
        for (const auto& [id, listener] : snapshot) {
            if (Contains(id)) {
                (*listener)(args...);
            }
        }
    }

private:
    // Shared so that a listener removed while it runs stays alive until it returns.
    using Entry = std::pair<ListenerId, std::shared_ptr<Listener>>;

    bool Contains(ListenerId id) const {
        return std::any_of(listeners_.begin(), listeners_.end(),
                           [id](const Entry& entry) { return entry.first == id; });
    }

    mutable std::recursive_mutex mutex_;
    std::vector<Entry> listeners_;
    ListenerId nextId_ = 1;
};

} // namespace platform::ads
