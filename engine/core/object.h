#pragma once
// Engine objects and the handles that code keeps to them.
//
// Liveness rule: an object is alive from its creation until Destroy is called on it (or on its
// game object or an ancestor). From that moment every handle to it tests false, although the
// object itself is freed only at the end of the frame. Code that holds an object across frames
// holds an engine::Ref; dereferencing a dead Ref throws DeadReferenceError, never touches freed
// memory.

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

using ObjectId = std::uint64_t;

struct Liveness {
    std::atomic<bool> alive{true};
};

class DeadReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    bool IsAlive() const { return liveness_->alive.load(std::memory_order_acquire); }
    const std::shared_ptr<Liveness>& LivenessBlock() const { return liveness_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

protected:
    void MarkDead() { liveness_->alive.store(false, std::memory_order_release); }

private:
    ObjectId id_;
    std::shared_ptr<Liveness> liveness_;
    std::string name_;
};

// Non-owning handle to an engine object; see the liveness rule above.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& object) : object_(&object), liveness_(object.LivenessBlock()) {}
    Ref(T* object) {
        if (object != nullptr) {
            object_ = object;
            liveness_ = object->LivenessBlock();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : object_(other.object_), liveness_(other.liveness_) {}

    explicit operator bool() const {
        return object_ != nullptr && liveness_->alive.load(std::memory_order_acquire);
    }
    bool IsAlive() const { return static_cast<bool>(*this); }
    // Never named an object (as opposed to naming one that is destroyed).
    bool Empty() const { return object_ == nullptr; }

    T& operator*() const { return Get(); }
    T* operator->() const { return &Get(); }
    T& Get() const {
        if (!*this) {
            throw DeadReferenceError(object_ == nullptr ? "empty engine reference dereferenced"
                                                        : "destroyed engine object dereferenced");
        }
        return *object_;
    }
    // The object if alive, otherwise null.
    T* Lock() const { return *this ? object_ : nullptr; }

    template <class U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Lock())); }

    void Reset() {
        object_ = nullptr;
        liveness_.reset();
    }

    // Identity comparison: two handles are equal when they name the same object, alive or not.
    template <class U> bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(object_) == static_cast<const void*>(other.object_);
    }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    template <class U> friend class Ref;
    T* object_ = nullptr;
    std::shared_ptr<Liveness> liveness_;
};

template <class T> Ref<T> MakeRef(T& object) {
    return Ref<T>(object);
}

} // namespace engine
