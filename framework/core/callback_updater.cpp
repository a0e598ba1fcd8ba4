#include "framework/core/callback_updater.h"

#include "engine/core/main_loop_wake.h"

#include <stdexcept>

namespace TOOLS {

void CallbackUpdater::AddCallback(std::function<void()> action) {
    std::lock_guard lock(actionsLock_);
    actions.push_back(std::move(action));
    queued_.store(actions.size(), std::memory_order_release);
    if (running_) {
        changedDuringRun_ = true; // only the running thread can hold the lock now
    }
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
        bool& running;
        ~RunEnd() { running = false; }
    } runEnd{running_};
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

ENGINE_REGISTER_TYPE(TOOLS::CallbackUpdater)

} // namespace TOOLS
