#pragma once
// Serialisable events. Listeners bound in scene data (a target object and a method name, with an
// optional fixed argument) run first, in their order; then listeners added by code. Code can remove
// its own listeners without touching the ones from data. Each listener runs through the guard of
// engine/core/guarded_call.h: one that throws is logged, and the listeners after it still run.

#include "engine/core/guarded_call.h"
#include "engine/core/serial.h"
#include "engine/core/value.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PersistentListener {
    Ref<Object> target;
    std::string method;
    std::optional<Value> argument;
};

namespace detail {
// Calls a registered method on a component, or a built-in method of a game object ("SetActive").
void CallPersistent(const PersistentListener& listener, std::span<const Value> eventArgs);
template <class A> Value ToValue(const A& a) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        return a;
    } else if constexpr (std::is_enum_v<D> || std::is_integral_v<D>) {
        return static_cast<int>(a);
    } else if constexpr (std::is_floating_point_v<D>) {
        return static_cast<float>(a);
    } else if constexpr (std::is_convertible_v<D, std::string>) {
        return std::string(a);
    } else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_pointer_t<D>>) {
        return Ref<Object>(static_cast<Object*>(a));
    } else {
        return std::monostate{};
    }
}
} // namespace detail

using ListenerId = std::uint64_t;

template <class... Args> class Event {
public:
    std::vector<PersistentListener> persistent;

    ListenerId AddListener(std::function<void(Args...)> listener) {
        runtime_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(runtime_, [id](const auto& entry) { return entry.first == id; });
    }
    // Removes the listeners added by code; those bound in data stay.
    void RemoveAllListeners() { runtime_.clear(); }
    std::size_t ListenerCount() const { return runtime_.size(); }
    std::size_t PersistentCount() const { return persistent.size(); }

    void Invoke(Args... args) const {
        const Value values[] = {detail::ToValue(args)..., std::monostate{}};
        for (const PersistentListener& listener : std::vector<PersistentListener>(persistent)) {
            detail::CallPersistent(listener, std::span<const Value>(values, sizeof...(Args)));
        }
        for (const auto& entry : std::vector<std::pair<ListenerId, std::function<void(Args...)>>>(runtime_)) {
            GuardedCall("event listener added by code", [&] { entry.second(args...); });
        }
    }

private:
    std::vector<std::pair<ListenerId, std::function<void(Args...)>>> runtime_;
    ListenerId lastId_ = 0;
};

template <> struct Serial<PersistentListener> {
    static void Read(const Json& json, PersistentListener& out, ReadContext& context);
    static Json Write(const PersistentListener& value, WriteContext& context);
};

// Data: [{"target": {"ref": 3}, "method": "Play", "argument": 2}, ...]
template <class... Args> struct Serial<Event<Args...>> {
    static void Read(const Json& json, Event<Args...>& out, ReadContext& context) {
        Serial<std::vector<PersistentListener>>::Read(json, out.persistent, context);
    }
    static Json Write(const Event<Args...>& value, WriteContext& context) {
        return Serial<std::vector<PersistentListener>>::Write(value.persistent, context);
    }
};

} // namespace engine
