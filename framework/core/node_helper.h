#pragma once
// Finding descendants by name and attaching nodes with their local placement reset.

#include "engine/core/game_object.h"

#include <string_view>

namespace TOOLS {

class NodeHelper {
public:
    NodeHelper() = delete;

    // A node's own children are examined before anything deeper; then the subtrees depth-first in
    // sibling order. A name with "/" is a relative path. Inactive nodes count.
    static engine::Transform* FindTheChildNode(const engine::GameObject& goParent,
                                               std::string_view childName);

    // Makes `child` the last child of `parent` at local position 0, scale 1, rotation 0.
    static void AddChildNodeToParentNode(engine::Transform& parent, engine::Transform& child);

    template <class T>
    static T* GetTheChildNodeComponentScript(const engine::GameObject& goParent, std::string_view childName) {
        engine::Transform* node = FindTheChildNode(goParent, childName);
        return node != nullptr ? node->gameObject().GetComponent<T>() : nullptr;
    }

    // Replaces every T on the found node (destroyed at the end of the frame) with a fresh one.
    template <class T>
    static T* AddChildNodeComponent(const engine::GameObject& goParent, std::string_view childName) {
        engine::Transform* node = FindTheChildNode(goParent, childName);
        if (node == nullptr) {
            return nullptr;
        }
        for (T* existing : node->gameObject().GetComponents<T>()) {
            engine::Destroy(*existing);
        }
        return &node->gameObject().AddComponent<T>();
    }
};

} // namespace TOOLS
