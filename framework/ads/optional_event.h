#pragma once
// Event lists that a viewer may lack: scene data can give null for one, and code then finds it
// missing. Such a list is raised only when present.

#include "engine/core/event.h"
#include "engine/core/serial.h"

#include <concepts>
#include <optional>
#include <type_traits>

namespace TOOLS {

// engine::Event<...> or a class derived from one.
template <class E>
concept EventList = requires(E& e) {
    { e.persistent } -> std::same_as<std::vector<engine::PersistentListener>&>;
    e.RemoveAllListeners();
};

template <EventList E, class... Args> void RaiseIfPresent(const std::optional<E>& list, const Args&... args) {
    if (list) {
        list->Invoke(args...);
    }
}

} // namespace TOOLS

// Data: null for a missing list, otherwise the list's listeners as for a plain event.
template <class E> struct engine::Serial<std::optional<E>, std::enable_if_t<TOOLS::EventList<E>>> {
    static void Read(const Json& json, std::optional<E>& out, ReadContext& context) {
        if (json.is_null()) {
            out.reset();
            return;
        }
        out.emplace();
        Serial<std::vector<PersistentListener>>::Read(json, out->persistent, context);
    }
    static Json Write(const std::optional<E>& value, WriteContext& context) {
        if (!value) {
            return nullptr;
        }
        return Serial<std::vector<PersistentListener>>::Write(value->persistent, context);
    }
};
