#pragma once
// A manager component that lives on a scene object of its own, "_<full type name>", created on the
// first GetInstance() and kept across scene loads. A T placed in a scene by hand is never adopted.

#include "engine/core/game_object.h"
#include "framework/core/singleton_instance.h"

#include <string>

namespace TOOLS {

template <class T> class SingletonBaseMB : public engine::Component {
public:
    static T& GetInstance() {
        return State().GetOrCreate([]() -> T& {
            engine::GameObject& object = engine::GameObject::Create("_" + std::string(T::kTypeName));
            return object.AddComponent<T>();
        });
    }

    // The instance if one exists; never creates it.
    static engine::Ref<T> ExistingInstance() { return State().Get(); }

    // The per-type lock that guards creation (the fast path never takes it).
    static std::recursive_mutex& InstanceLock() { return State().Lock(); }

protected:
    SingletonBaseMB() = default;

    // On creation: the object survives scene loads. Overrides call this first.
    void Awake() override { engine::DontDestroyOnLoad(gameObject()); }

private:
    static detail::SingletonInstance<T>& State() {
        static detail::SingletonInstance<T> state;
        return state;
    }
};

} // namespace TOOLS
