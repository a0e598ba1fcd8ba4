#pragma once
// Runs callbacks queued from any thread on the main thread, all at once, in the next frame step.

#include "engine/core/component.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace TOOLS {

class CallbackUpdater : public engine::Component {
    ENGINE_COMPONENT(CallbackUpdater, "TOOLS.CallbackUpdater", engine::Component)
public:
    // Safe from any thread; wakes a frame loop that waits for events. From a callback of this
    // updater's own run it changes the queue, which makes that run fail (the queue then runs
    // again, whole, in the next frame, the added callback last); the walk itself is never
    // disturbed, as the added callback waits aside until the walk is over.
    void AddCallback(std::function<void()> action);
    std::size_t QueuedCount() const { return queued_.load(std::memory_order_acquire); }

protected:
    void Update() override;

private:
    std::vector<std::function<void()>> actions;
    // Callbacks added by the run's own callbacks: appending them to `actions` could move the
    // callback that is running.
    std::vector<std::function<void()>> addedDuringRun_;
    std::recursive_mutex actionsLock_;
    std::atomic<std::size_t> queued_{0};
    bool running_ = false;
    bool changedDuringRun_ = false;
};

} // namespace TOOLS
