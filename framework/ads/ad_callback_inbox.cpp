#include "framework/ads/ad_callback_inbox.h"

#include "engine/core/main_loop_wake.h"

#include <utility>

namespace TOOLS {

void AdCallbackInbox::Post(std::function<void()> task) {
    if (!task) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(task));
    }
    // The ticker moves the task on in the next frame, which a loop waiting for events must run.
    engine::WakeMainLoop();
}

void AdCallbackInbox::DeliverTo(CallbackUpdater& updater) {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(mutex_);
        tasks.swap(pending_);
    }
    for (std::function<void()>& task : tasks) {
        // Marked as run before it runs: a task that fails part-way is not repeated either.
        updater.AddCallback([task = std::move(task), ran = false]() mutable {
            if (!ran) {
                ran = true;
                task();
            }
        });
    }
}

std::size_t AdCallbackInbox::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

} // namespace TOOLS
