#include "engine/core/game_object.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(std::string name, Kind kind) {
    SetName(std::move(name));
    const TypeInfo& type =
        kind == Kind::Rect ? TypeRegistry::Of<RectTransform>() : TypeRegistry::Of<Transform>();
    // Added first so that the transform sits at index 0. components_ owns it; transform_ only
    // points to it.
    components_.push_back(type.create());
    components_.back()->gameObject_ = this;
    transform_ = static_cast<Transform*>(components_.back().get());
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Kind kind) {
    GameObject& object = World::Get().CreateObject(std::move(name), kind);
    World::Get().ActivateTree(object);
    return object;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* node = transform_; node != nullptr; node = node->parent()) {
        if (!node->gameObject().activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    World::Get().RequireMainThread("SetActive");
    if (active == activeSelf_) {
        return;
    }
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    World::Get().HierarchyChanged();
    OnHierarchyChanged(wasActive);
}

void GameObject::OnHierarchyChanged(bool wasActiveInHierarchy) {
    const bool nowActive = activeInHierarchy();
    // Dead objects and those still under construction keep the new flag but do not reach World.
    if (nowActive == wasActiveInHierarchy || !IsAlive() || constructing_) {
        return;
    }
    if (nowActive) {
        World::Get().ActivateTree(*this);
    } else {
        World::Get().DeactivateTree(*this);
    }
}

Component& GameObject::AddComponent(const TypeInfo& type) {
    World::Get().RequireMainThread("AddComponent");
    if (!type.create) {
        throw std::invalid_argument("cannot add abstract component type " + type.fullName);
    }
    if (type.IsA(TypeRegistry::Of<Transform>())) {
        throw std::invalid_argument("a game object has exactly one transform");
    }
    components_.push_back(type.create());
    Component& component = *components_.back();
    component.gameObject_ = this;
    World::Get().HierarchyChanged();
    World::Get().Activate(component);
    return component;
}

std::size_t GameObject::RootIndex() const {
    return World::Get().RootIndex(*this);
}
void GameObject::SetRootIndex(std::size_t index) {
    World::Get().MoveRoot(*this, index);
}
void GameObject::LeaveRoots() {
    World::Get().MoveRoot(*this, std::nullopt);
}
void GameObject::JoinRoots() {
    World::Get().MoveRoot(*this, static_cast<std::size_t>(-1));
}

void GameObject::MarkDeadRecursive() {
    // This only marks. Nothing is freed here, so the components and children can still be walked
    // below.
    MarkDead();
    for (const auto& component : components_) {
        component->MarkDead();
    }
    for (Transform* child : transform_->children()) {
        child->gameObject().MarkDeadRecursive();
    }
}

bool GameObject::survivesSceneLoad() const {
    // Only the root's flag counts, so a child moved under another root follows that root.
    return const_cast<GameObject*>(this)->transform().root().gameObject().dontDestroyOnLoad_;
}

namespace {

template <class Visit> GameObject* FindDepthFirst(Visit visit) {
    // Filled in reverse because the last entry is popped first. With roots A and B, and children
    // a1 and a2 under A, the visits run A, a1, a2, B.
    std::vector<GameObject*> stack(World::Get().roots().rbegin(), World::Get().roots().rend());
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        // Skipping an object drops its whole subtree, so testing activeSelf is enough: whatever is
        // visited has active ancestors.
        if (!object->IsAlive() || !object->activeSelf()) {
            continue;
        }
        if (visit(*object)) {
            return object;
        }
        const auto& children = object->transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back(&(*it)->gameObject());
        }
    }
    return nullptr;
}

} // namespace

GameObject* GameObject::Find(std::string_view name) {
    if (name.find('/') != std::string_view::npos) {
        return FindByPath(name);
    }
    return FindDepthFirst([&](const GameObject& object) { return object.Name() == name; });
}

GameObject* GameObject::FindByPath(std::string_view path) {
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : World::Get().roots()) {
        if (!root->IsAlive() || !root->activeSelf() || root->Name() != rootName) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return root;
        }
        // For "/UI/Menu/Quit" the root name is "UI" and the rest is "Menu/Quit". Without an active
        // match the loop goes on, since several roots may share a name.
        if (Transform* found = root->transform().Find(path.substr(slash + 1));
            found != nullptr && found->gameObject().activeInHierarchy()) {
            return &found->gameObject();
        }
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::string path = Name();
    for (const Transform* node = transform().parent(); node != nullptr; node = node->parent()) {
        path = node->gameObject().Name() + "/" + path;
    }
    return path;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindDepthFirst([&](const GameObject& object) { return object.tag() == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    FindDepthFirst([&](GameObject& object) {
        if (object.tag() == tag) {
            found.push_back(&object);
        }
        // False keeps the walk going past each match, so it covers the whole active scene.
        return false;
    });
    return found;
}

void Destroy(GameObject& object) {
    World::Get().QueueDestroy(object);
}
void Destroy(Component& component) {
    World::Get().QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject& object) {
    object.transform().root().gameObject().dontDestroyOnLoad_ = true;
}

} // namespace engine
