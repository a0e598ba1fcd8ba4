#pragma once
// A message handler: a callable identified by its target object and its method, so that the same
// handler added and removed twice refers to equal handlers.

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace TOOLS {

// The message's data: any object, possibly none. Handlers get the object, not the caller's
// variable, so they can change the object but not make the caller refer to another one.
using MessageData = std::shared_ptr<void>;

class MessagingDelegate {
public:
    MessagingDelegate() = default;

    template <class C>
    MessagingDelegate(C* target, void (C::*method)(MessageData))
        : target_(target), key_(KeyOf(method)),
          call_([target, method](MessageData data) { (target->*method)(data); }) {}
    MessagingDelegate(void (*function)(MessageData))
        : key_(KeyOf(function)),
          call_(function != nullptr ? std::function<void(MessageData)>(function) : nullptr) {}

    explicit operator bool() const { return static_cast<bool>(call_); }
    void operator()(MessageData data) const { call_(std::move(data)); }
    bool operator==(const MessagingDelegate& other) const {
        return target_ == other.target_ && key_ == other.key_;
    }

private:
    template <class M> static std::string KeyOf(M method) {
        std::string key(typeid(M).name());
        key.append(reinterpret_cast<const char*>(&method), sizeof(method));
        return key;
    }

    const void* target_ = nullptr;
    std::string key_;
    std::function<void(MessageData)> call_;
};

} // namespace TOOLS
