#pragma once
// A shared pointer that any thread may read and replace: each load and store takes a small lock of
// its own, held only while the pointer is copied. It stands where std::atomic<std::shared_ptr<T>>
// would, which not every C++ library has.

#include <memory>
#include <mutex>

namespace engine {

template <class T> class SharedSlot {
public:
    std::shared_ptr<T> load() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void store(std::shared_ptr<T> value) {
        // The old value is released after the lock, so that its destructor never runs under it.
        std::unique_lock lock(mutex_);
        value_.swap(value);
        lock.unlock();
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<T> value_;
};

} // namespace engine
