#include "engine/core/event.h"

#include "engine/core/json_number.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void detail::CallPersistent(const PersistentListener& listener, std::span<const Value> eventArgs) {
    Object* target = listener.target.Lock();
    if (target == nullptr) {
        return; // a listener whose target is gone does nothing
    }
    std::vector<Value> args;
    if (listener.argument) {
        args.push_back(*listener.argument);
    } else {
        args.assign(eventArgs.begin(), eventArgs.end());
    }
    if (auto* component = dynamic_cast<Component*>(target)) {
        component->CallMethod(listener.method, args); // guarded there
        return;
    }
    if (auto* object = dynamic_cast<GameObject*>(target)) {
        if (listener.method == "SetActive" && !args.empty() && std::holds_alternative<bool>(args[0])) {
            object->SetActive(std::get<bool>(args[0])); // its hooks are guarded
            return;
        }
        Log::Error("GameObject has no listener method '" + listener.method + "'");
    }
}

void Serial<PersistentListener>::Read(const Json& json, PersistentListener& out, ReadContext& context) {
    Serial<Ref<Object>>::Read(json.at("target"), out.target, context);
    out.method = json.at("method").get<std::string>();
    out.argument.reset();
    if (auto arg = json.find("argument"); arg != json.end()) {
        if (arg->is_boolean()) {
            out.argument = arg->get<bool>();
        } else if (arg->is_number_integer()) {
            out.argument = ReadJsonNumber<int>(*arg);
        } else if (arg->is_number()) {
            out.argument = ReadJsonNumber<float>(*arg);
        } else if (arg->is_string()) {
            out.argument = arg->get<std::string>();
        } else if (arg->is_object()) {
            Ref<Object> object;
            Serial<Ref<Object>>::Read(*arg, object, context);
            out.argument = object;
        }
    }
}

Json Serial<PersistentListener>::Write(const PersistentListener& value, WriteContext& context) {
    Json json = {{"target", Serial<Ref<Object>>::Write(value.target, context)}, {"method", value.method}};
    if (value.argument) {
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, Ref<Object>>) {
                    const Object* object = v.Lock();
                    json["argument"] = object != nullptr ? context.referenceTo(object) : Json(nullptr);
                } else if constexpr (!std::is_same_v<V, std::monostate>) {
                    json["argument"] = v;
                }
            },
            *value.argument);
    }
    return json;
}

} // namespace engine
