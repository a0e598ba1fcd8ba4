#pragma once
// The one persistent scene object "_ManagerGroup" that carries the group singletons.

#include "engine/core/game_object.h"
#include "engine/core/shared_slot.h"

#include <memory>
#include <mutex>

namespace TOOLS {

class ManagerGroup {
public:
    ManagerGroup() = delete;

    // Makes sure the group object exists: named and tagged "_ManagerGroup", surviving scene loads.
    static void CreateManagerGroup();
    // The group object; empty until created (and again if it was ever destroyed).
    static engine::Ref<engine::GameObject> _managerGroup();
    // The group's lock; a group singleton holds its own lock first, then this one.
    static std::recursive_mutex& Lock();

private:
    static engine::SharedSlot<const engine::Ref<engine::GameObject>>& Published();
};

} // namespace TOOLS
