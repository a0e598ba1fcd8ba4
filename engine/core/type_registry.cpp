#include "engine/core/type_registry.h"

#include "engine/core/guarded_call.h"
#include "engine/core/log.h"

#include <map>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

// Types are built on first lookup, so within a layer's registration a type may come before its
// base.
struct Registry {
    std::recursive_mutex mutex;
    struct Entry {
        std::string name;
        std::type_index type = typeid(void);
        TypeRegistry::Builder build;
        std::unique_ptr<TypeInfo> info;
    };
    std::map<std::string, Entry, std::less<>> byName;
    std::unordered_map<std::type_index, Entry*> byType;
};

Registry& Get() {
    static Registry registry;
    return registry;
}

const TypeInfo* Build(Registry::Entry& entry) {
    if (!entry.info) {
        auto info = std::make_unique<TypeInfo>();
        info->fullName = entry.name;
        info->type = entry.type;
        entry.build(*info);
        entry.info = std::move(info);
    }
    return entry.info.get();
}

} // namespace

bool TypeRegistry::Register(std::string fullName, std::type_index type, Builder build) {
    Registry& registry = Get();
    std::lock_guard lock(registry.mutex);
    // Replacing an entry would leave lookups by the other type pointing at it, and AddComponent
    // would then cast a new object to a type it is not: the first registration stays.
    if (auto named = registry.byName.find(fullName); named != registry.byName.end()) {
        if (named->second.type == type) {
            return true;
        }
        Log::Error("type '" + fullName + "' is registered already (as " +
                   ReadableTypeName(named->second.type) + "); its registration as " + ReadableTypeName(type) +
                   " is refused");
        return false;
    }
    if (auto typed = registry.byType.find(type); typed != registry.byType.end()) {
        Log::Error(ReadableTypeName(type) + " is registered already (as '" + typed->second->name +
                   "'); its registration as '" + fullName + "' is refused");
        return false;
    }
    Registry::Entry& entry = registry.byName[fullName];
    entry = Registry::Entry{fullName, type, std::move(build), nullptr};
    registry.byType[type] = &entry;
    return true;
}

const TypeInfo* TypeRegistry::Find(std::string_view fullName) {
    Registry& registry = Get();
    std::lock_guard lock(registry.mutex);
    auto it = registry.byName.find(fullName);
    return it == registry.byName.end() ? nullptr : Build(it->second);
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    Registry& registry = Get();
    std::lock_guard lock(registry.mutex);
    auto it = registry.byType.find(type);
    return it == registry.byType.end() ? nullptr : Build(*it->second);
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        for (const FieldInfo& field : t->fields) {
            if (field.name == name) {
                return &field;
            }
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        for (const MethodInfo& method : t->methods) {
            if (method.name == name) {
                return &method;
            }
        }
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

} // namespace engine
