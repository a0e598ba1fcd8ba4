#pragma once
// A manager component that lives on the shared "_ManagerGroup" object, created on the first
// GetInstance(). Lock order: this type's lock, then the group's.

#include "engine/core/game_object.h"
#include "framework/core/manager_group.h"
#include "framework/core/singleton_instance.h"

namespace TOOLS {

template <class T> class SingletonGroupMB : public engine::Component {
public:
    static T& GetInstance() {
        return State().GetOrCreate([]() -> T& {
            if (!ManagerGroup::_managerGroup()) {
                ManagerGroup::CreateManagerGroup();
            }
            return ManagerGroup::_managerGroup()->template AddComponent<T>();
        });
    }

    // The instance if one exists; never creates it.
    static engine::Ref<T> ExistingInstance() { return State().Get(); }

    // The per-type lock that guards creation (the fast path never takes it).
    static std::recursive_mutex& InstanceLock() { return State().Lock(); }

protected:
    SingletonGroupMB() = default;

private:
    static detail::SingletonInstance<T>& State() {
        static detail::SingletonInstance<T> state;
        return state;
    }
};

} // namespace TOOLS
