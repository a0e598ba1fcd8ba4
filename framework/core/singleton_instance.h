#pragma once
// The published instance of a singleton: written under the type's lock and read without it, through
// a slot whose own lock makes a load see a whole instance or none.

#include "engine/core/object.h"
#include "engine/core/shared_slot.h"

#include <memory>
#include <mutex>

namespace TOOLS::detail {

template <class T> class SingletonInstance {
public:
    engine::Ref<T> Get() const {
        auto published = instance_.load();
        return published ? *published : engine::Ref<T>();
    }
    void Set(T& instance) { instance_.store(std::make_shared<const engine::Ref<T>>(instance)); }
    std::recursive_mutex& Lock() { return lock_; }

    // Test, lock, test again: the fast path takes no lock; `create` runs under the lock.
    template <class Create> T& GetOrCreate(Create create) {
        if (engine::Ref<T> existing = Get()) {
            return *existing;
        }
        std::lock_guard lock(lock_);
        if (engine::Ref<T> existing = Get()) {
            return *existing;
        }
        T& instance = create();
        Set(instance);
        return instance;
    }

private:
    std::recursive_mutex lock_;
    engine::SharedSlot<const engine::Ref<T>> instance_;
};

} // namespace TOOLS::detail
