#include "engine/core/main_loop_wake.h"

#include <mutex>

namespace engine {
namespace {

struct Waker {
    std::mutex mutex;
    std::function<void()> wake;
};

Waker& TheWaker() {
    static Waker waker;
    return waker;
}

} // namespace

void WakeMainLoop() {
    Waker& waker = TheWaker();
    std::lock_guard lock(waker.mutex);
    if (waker.wake) {
        waker.wake();
    }
}

void SetMainLoopWaker(std::function<void()> wake) {
    Waker& waker = TheWaker();
    std::lock_guard lock(waker.mutex);
    waker.wake = std::move(wake);
}

} // namespace engine
