#pragma once
// Where the advertising SDK's threads leave work for the main thread.
//
// The SDK calls its listeners on its own thread while it holds the lock of the event list being
// raised. Queuing straight into the CallbackUpdater from there could deadlock: the updater holds
// its lock for the whole of its run, and a callback of that run that destroys an ad object waits for
// that very event-list lock. So the SDK's side only appends here, under a lock held for nothing
// else, and the main thread moves the work into the updater once per frame, outside its run.

#include "framework/core/callback_updater.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace TOOLS {

class AdCallbackInbox {
public:
    // Any thread; wakes a frame loop that waits for events.
    void Post(std::function<void()> task);

    // Main thread, outside the updater's run: queues everything posted so far into `updater`. Each
    // task runs at most once, even when the updater runs its queue again after a failed callback.
    void DeliverTo(CallbackUpdater& updater);

    std::size_t PendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

} // namespace TOOLS
