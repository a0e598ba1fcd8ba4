#pragma once
// Components: the behaviour attached to game objects. The engine calls the hooks below in this
// order; an inactive game object's components get no calls at all.
//
//   Awake      once, when the component first exists on an active object (for scene and template
//              data: after every object of that data exists and has its fields set).
//   OnEnable   after Awake, and each time the component becomes enabled on an active object.
//   Start      once, before the component's first Update (in the frame after it was enabled, or the
//              same frame when it was enabled before that frame's update pass).
//   FixedUpdate each physics step (fixed 0.02 s of game time, accumulated), before Update.
//   Update     each frame.
//   LateUpdate each frame, after every Update, routine and delayed call.
//   OnDisable  when the component is disabled, its object deactivated, or before OnDestroy.
//   OnDestroy  at the end of the frame in which it (or its object) was destroyed, if it was awoken.
//
// Every hook runs through the guard of engine/core/guarded_call.h: what a hook throws is logged
// with the component's type and the hook's name, and the frame goes on. All hooks run on the main
// thread.

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;
class RectTransform;

class Component : public Object {
public:
    static constexpr std::string_view kTypeName = "engine.Component";
    using RegisteredBase = Component;
    using KindSelf = Component;
    virtual const TypeInfo& GetType() const;
    // A tag per class declared with ENGINE_COMPONENT, and whether this component is of that class
    // or derives from it: a type test without dynamic_cast's name comparisons, for GetComponent,
    // which drawing asks for on every object in every frame.
    static const void* KindTag() {
        static const char tag = 0;
        return &tag;
    }
    virtual bool IsKindOf(const void* tag) const { return tag == KindTag(); }

    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    RectTransform* rectTransform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Resumable routines, stopped when this component is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls the registered method `method` on this component after `delay` seconds of game time.
    // The call is dropped if the component is destroyed first.
    void Invoke(std::string method, float delay);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;

    // Calls a registered method by name now; false (and an error line) if there is none.
    bool CallMethod(std::string_view method, std::span<const Value> args = {});

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The application goes to the background (true) or comes back (false). A page that is hidden
    // may get no frames until it is shown again, and may be closed without another word: what
    // must survive is saved here, at once.
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class GameObject;
    friend class World;
    friend class SceneBuilder;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // OnEnable ran and OnDisable has not yet
};

} // namespace engine
