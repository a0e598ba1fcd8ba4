#include "framework/core/manager_group.h"

namespace TOOLS {

std::recursive_mutex& ManagerGroup::Lock() {
    static std::recursive_mutex lock;
    return lock;
}

engine::SharedSlot<const engine::Ref<engine::GameObject>>& ManagerGroup::Published() {
    static engine::SharedSlot<const engine::Ref<engine::GameObject>> published;
    return published;
}

engine::Ref<engine::GameObject> ManagerGroup::_managerGroup() {
    auto published = Published().load();
    return published ? *published : engine::Ref<engine::GameObject>();
}

void ManagerGroup::CreateManagerGroup() {
    if (_managerGroup()) {
        return;
    }
    std::lock_guard lock(Lock());
    if (_managerGroup()) {
        return;
    }
    engine::GameObject& group = engine::GameObject::Create("_ManagerGroup");
    Published().store(std::make_shared<const engine::Ref<engine::GameObject>>(group));
    group.SetTag("_ManagerGroup");
    engine::DontDestroyOnLoad(group);
}

} // namespace TOOLS
