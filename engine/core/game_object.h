#pragma once
// Scene objects: a name, a tag, a layer, an active state and a list of components, the first of
// which is always its Transform (a RectTransform for user-interface objects).

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject : public Object {
public:
    enum class Kind { Plain, Rect };

    // Creates an active object at the root of the current scene.
    static GameObject& Create(std::string name = "GameObject", Kind kind = Kind::Plain);
    ~GameObject() override;

    Transform& transform() const { return *transform_; }
    RectTransform* rectTransform() const { return As<RectTransform>(transform_); }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Adds a component; on an active object its Awake and OnEnable run before this returns.
    template <class T> T& AddComponent() { return static_cast<T&>(AddComponent(TypeRegistry::Of<T>())); }
    Component& AddComponent(const TypeInfo& type);

    // The first live component of type T (or derived), or null.
    // The component as a T, or null: by its kind tag when T declares itself a component
    // (ENGINE_COMPONENT), otherwise (an interface, a class without the declaration) by dynamic_cast.
    template <class T> static T* As(Component* component) {
        if constexpr (requires { typename T::KindSelf; } && std::is_base_of_v<Component, T>) {
            if constexpr (std::is_same_v<typename T::KindSelf, T>) {
                return component->IsKindOf(T::KindTag()) ? static_cast<T*>(component) : nullptr;
            } else {
                return dynamic_cast<T*>(component);
            }
        } else {
            return dynamic_cast<T*>(component);
        }
    }
    template <class T> T* GetComponent() const {
        for (const auto& component : components_) {
            if (component->IsAlive()) {
                if (auto* typed = As<T>(component.get())) {
                    return typed;
                }
            }
        }
        return nullptr;
    }
    // Calls visit(T&) for each live component that is a T, in order, without making a list: for
    // what runs over every object in every frame (drawing).
    template <class T, class Visit> void ForEachComponent(Visit visit) const {
        for (const auto& component : components_) {
            if (component->IsAlive()) {
                if (auto* typed = As<T>(component.get())) {
                    visit(*typed);
                }
            }
        }
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (component->IsAlive()) {
                if (auto* typed = As<T>(component.get())) {
                    found.push_back(typed);
                }
            }
        }
        return found;
    }
    // Depth first, this object first, children in sibling order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (Transform* child : transform_->children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The first active object with this name, in any loaded scene; null if none.
    static GameObject* Find(std::string_view name);
    // A path "a/b" from a root object.
    static GameObject* FindByPath(std::string_view path);
    // This object's path from its root, as FindByPath takes it.
    std::string Path() const;
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    bool survivesSceneLoad() const;

private:
    friend class World;
    friend class Transform;
    friend class SceneBuilder;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject& object);
    GameObject(std::string name, Kind kind);

    template <class T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) {
            return;
        }
        for (T* own : GetComponents<T>()) {
            found.push_back(own);
        }
        for (Transform* child : transform_->children()) {
            child->gameObject().CollectInChildren(found, includeInactive);
        }
    }

    // Lifecycle plumbing, driven by World.
    void OnHierarchyChanged(bool wasActiveInHierarchy);
    std::size_t RootIndex() const;
    void SetRootIndex(std::size_t index);
    void LeaveRoots();
    void JoinRoots();
    void MarkDeadRecursive();

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool dontDestroyOnLoad_ = false;
    bool constructing_ = false; // built from data: callbacks wait until the whole tree exists
};

// Destroys the object (with its children) or the component at the end of the frame. Handles test
// false from this call on.
void Destroy(GameObject& object);
void Destroy(Component& component);
// Marks a root object (or the root of the object's hierarchy) to survive scene loads.
void DontDestroyOnLoad(GameObject& object);

} // namespace engine
