#include "framework/core/callback_updater.h"

#include "engine/core/main_loop_wake.h"

#include <stdexcept>

namespace TOOLS {

void CallbackUpdater::AddCallback(std::function<void()> action) {
    std::lock_guard lock(actionsLock_);
    if (running_) { // only the running thread can hold the lock now
        addedDuringRun_.push_back(std::move(action));
        changedDuringRun_ = true;
    } else {
        actions.push_back(std::move(action));
    }
    queued_.store(actions.size() + addedDuringRun_.size(), std::memory_order_release);
    engine::WakeMainLoop();
}

void CallbackUpdater::Update() {
    if (queued_.load(std::memory_order_acquire) == 0) {
        return;
    }
    std::lock_guard lock(actionsLock_);
    running_ = true;
    changedDuringRun_ = false;
    struct RunEnd {
        CallbackUpdater& updater;
        ~RunEnd() {
            updater.running_ = false;
            for (auto& added : updater.addedDuringRun_) {
                updater.actions.push_back(std::move(added));
            }
            updater.addedDuringRun_.clear();
        }
    } runEnd{*this};
    const std::size_t count = actions.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (actions[i]) {
            actions[i]();
        }
        if (changedDuringRun_) {
            throw std::logic_error("the callback queue was changed while it ran");
        }
    }
    actions.clear();
    queued_.store(0, std::memory_order_release);
}

} // namespace TOOLS
