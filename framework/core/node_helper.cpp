/*
 * Searches an object's descendants by recursion and attaches nodes with a reset local placement.
 */
#include "framework/core/node_helper.h"

namespace TOOLS {

engine::Transform* NodeHelper::FindTheChildNode(const engine::GameObject& goParent,
                                                std::string_view childName) {
    engine::Transform& parent = goParent.transform();
    if (engine::Transform* direct = parent.Find(childName)) {
        return direct;
    }
    // The first child's whole subtree is finished before the next child's, so a match deep under
    // the first wins over a shallower one under the second.
    for (engine::Transform* child : parent.children()) {
        if (!child->IsAlive()) {
            continue;
        }
        if (engine::Transform* found = FindTheChildNode(child->gameObject(), childName)) {
            return found;
        }
    }
    return nullptr;
}

void NodeHelper::AddChildNodeToParentNode(engine::Transform& parent, engine::Transform& child) {
    // The parent is set first, because the local values set below are measured from it.
    child.SetParent(&parent, false);
    child.SetAsLastSibling();
    child.SetLocalPosition({0, 0, 0});
    child.SetLocalScale({1, 1, 1});
    child.SetLocalEulerAngles({0, 0, 0});
}

} // namespace TOOLS
