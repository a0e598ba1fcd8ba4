#include "engine/core/world.h"

#include "engine/core/guarded_call.h"
#include "engine/core/log.h"
#include "engine/core/scene_data.h"
#include "engine/core/scene_data_check.h"

#include <algorithm>
#include <chrono>
#include <fstream>

namespace engine {

World& World::Get() {
    static World world;
    return world;
}

World::World() : mainThread_(std::this_thread::get_id()) {
}

void World::RequireMainThread(std::string_view what) const {
    if (!IsMainThread()) {
        throw WrongThreadError(std::string(what) + " called on a thread other than the engine's main thread");
    }
}

void World::Guarded(const Component& component, const char* hook, const std::function<void()>& call) {
    GuardedCall([&] { return component.GetType().fullName + "." + hook; }, call);
}

namespace {

// What a routine threw, logged as any other failure of user code.
void ReportRoutineError(const Component& owner, const std::exception_ptr& error) {
    GuardedCall([&] { return owner.GetType().fullName + " routine"; },
                [&] { std::rethrow_exception(error); });
}

} // namespace

void World::RunSystems(void (System::*hook)(), const char* name) {
    // By index: a hook may add or remove systems.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        System* system = systems_[i];
        GuardedCall([&] { return ReadableTypeName(typeid(*system)) + "." + name; },
                    [&] { (system->*hook)(); });
    }
}

void World::Reset() {
    pendingScene_.reset();
    for (GameObject* root : std::vector<GameObject*>(roots_)) {
        QueueDestroy(*root);
    }
    FlushDestroyed();
    for (RoutineEntry& entry : routines_) {
        if (entry.handle) { // routines of destroyed owners were stopped already
            entry.handle.destroy();
        }
    }
    routines_.clear();
    invokes_.clear();
    pendingStart_.clear();
    systems_.clear();
    sceneName_.clear();
    time_ = 0.0;
    deltaTime_ = 0.0f;
    fixedAccumulator_ = 0.0;
    frameCount_ = 0;
    sceneLoadFrame_ = 0;
    timeRead_ = false;
    fixedStepReadTime_ = false;
    requestedFrame_.reset();
    mainThread_ = std::this_thread::get_id();
}

void World::AddSystem(System* system) {
    RequireMainThread("World::AddSystem");
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) {
        systems_.push_back(system);
    }
}

void World::RemoveSystem(System* system) {
    RequireMainThread("World::RemoveSystem");
    std::erase(systems_, system);
}

GameObject& World::CreateObject(std::string name, GameObject::Kind kind) {
    RequireMainThread("creating a game object");
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), kind)));
    GameObject& object = *objects_.back();
    roots_.push_back(&object);
    return object;
}

void World::MoveRoot(GameObject& object, std::optional<std::size_t> index) {
    std::erase(roots_, &object);
    if (index) {
        const std::size_t at = std::min(*index, roots_.size());
        roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(at), &object);
    }
}

std::size_t World::RootIndex(const GameObject& object) const {
    return static_cast<std::size_t>(std::find(roots_.begin(), roots_.end(), &object) - roots_.begin());
}

// --- lifecycle -----------------------------------------------------------------------------------

void World::Activate(Component& component) {
    if (!component.IsAlive() || !component.gameObject().activeInHierarchy() ||
        component.gameObject().constructing_) {
        return;
    }
    if (!component.awoken_) {
        component.awoken_ = true;
        Guarded(component, "Awake", [&] { component.Awake(); });
    }
    if (component.enabled_ && !component.enabledCalled_ && component.IsAlive() &&
        component.gameObject().activeInHierarchy()) {
        component.enabledCalled_ = true;
        Guarded(component, "OnEnable", [&] { component.OnEnable(); });
        if (!component.started_) {
            pendingStart_.push_back(&component);
        }
    }
}

void World::Deactivate(Component& component) {
    if (!component.enabledCalled_) {
        return;
    }
    component.enabledCalled_ = false;
    Guarded(component, "OnDisable", [&] { component.OnDisable(); });
}

void World::ActivateTree(GameObject& object) {
    if (!object.activeInHierarchy()) {
        return;
    }
    // Components added while activating are activated by AddComponent itself.
    const std::size_t count = object.components_.size();
    for (std::size_t i = 0; i < count && i < object.components_.size(); ++i) {
        Activate(*object.components_[i]);
    }
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) {
        if (child->IsAlive()) {
            ActivateTree(child->gameObject());
        }
    }
}

void World::DeactivateTree(GameObject& object) {
    for (const auto& component : object.components_) {
        if (component->enabledCalled_) {
            Deactivate(*component);
        }
        StopRoutines(*component);
    }
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) {
        if (child->gameObject().activeSelf()) {
            DeactivateTree(child->gameObject());
        }
    }
}

// --- destruction ---------------------------------------------------------------------------------

void World::QueueDestroy(GameObject& object) {
    RequireMainThread("Destroy");
    if (!object.IsAlive()) {
        return;
    }
    object.MarkDeadRecursive();
    destroyedObjects_.push_back(&object);
}

void World::QueueDestroy(Component& component) {
    RequireMainThread("Destroy");
    if (!component.IsAlive()) {
        return;
    }
    if (&component == &component.gameObject().transform()) {
        Log::Error("a Transform cannot be destroyed; destroy its game object instead");
        return;
    }
    component.MarkDead();
    destroyedComponents_.push_back(&component);
}

void World::DestroyNow(GameObject& object) {
    // Children go first, so that a parent's OnDestroy still sees its own components.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) {
        DestroyNow(child->gameObject());
    }
    for (const auto& component : object.components_) {
        if (component->enabledCalled_) {
            Deactivate(*component);
        }
    }
    for (const auto& component : object.components_) {
        StopRoutines(*component);
        std::erase(pendingStart_, component.get());
        if (component->awoken_) {
            Guarded(*component, "OnDestroy", [&] { component->OnDestroy(); });
        }
    }
    object.transform().DetachFromParent();
    std::erase(roots_, &object);
    auto owned =
        std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &object; });
    if (owned != objects_.end()) {
        owned->reset();
    }
}

void World::FlushDestroyed() {
    while (!destroyedComponents_.empty() || !destroyedObjects_.empty()) {
        std::vector<Component*> components;
        components.swap(destroyedComponents_);
        for (Component* component : components) {
            if (!component->gameObject().IsAlive()) {
                continue; // goes with its object below
            }
            if (component->enabledCalled_) {
                Deactivate(*component);
            }
            StopRoutines(*component);
            std::erase(pendingStart_, component);
            if (component->awoken_) {
                Guarded(*component, "OnDestroy", [&] { component->OnDestroy(); });
            }
            auto& list = component->gameObject().components_;
            std::erase_if(list, [&](const auto& p) { return p.get() == component; });
        }
        std::vector<GameObject*> objects;
        objects.swap(destroyedObjects_);
        // An object whose ancestor is also destroyed goes with the ancestor.
        for (GameObject* object : objects) {
            bool ancestorQueued = false;
            for (Transform* node = object->transform().parent(); node != nullptr; node = node->parent()) {
                if (std::find(objects.begin(), objects.end(), &node->gameObject()) != objects.end()) {
                    ancestorQueued = true;
                    break;
                }
            }
            if (!ancestorQueued) {
                DestroyNow(*object);
            }
        }
        std::erase_if(objects_, [](const auto& p) { return p == nullptr; });
    }
}

// --- routines and delayed calls ------------------------------------------------------------------

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    RequireMainThread("StartRoutine");
    auto handle = routine.Release();
    if (!handle) {
        return 0;
    }
    const RoutineHandle id = nextRoutine_++;
    handle.resume();
    if (handle.promise().error) {
        ReportRoutineError(owner, handle.promise().error);
        handle.destroy();
        return id;
    }
    if (handle.done()) {
        handle.destroy();
        return id;
    }
    routines_.push_back({id, &owner, owner.LivenessBlock(), handle});
    return id;
}

void World::StopRoutine(RoutineHandle id) {
    auto it =
        std::find_if(routines_.begin(), routines_.end(), [&](const RoutineEntry& e) { return e.id == id; });
    if (it != routines_.end() && it->handle) {
        it->handle.destroy();
        it->handle = {};
    }
}

void World::StopRoutines(const Component& owner) {
    for (RoutineEntry& entry : routines_) {
        if (entry.owner == &owner && entry.handle) {
            entry.handle.destroy();
            entry.handle = {};
        }
    }
}

bool World::RoutineRunning(RoutineHandle id) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const RoutineEntry& e) { return e.id == id && e.handle; });
}

void World::RunRoutines() {
    // Routines started while this pass runs wait for the next frame. User code below may start
    // routines, which grows the vector: entries are found again by index after each call.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!routines_[i].handle) {
            continue;
        }
        if (!routines_[i].ownerLife->alive) {
            routines_[i].handle.destroy();
            routines_[i].handle = {};
            continue;
        }
        auto handle = routines_[i].handle;
        Component* owner = routines_[i].owner;
        auto& promise = handle.promise();
        if (promise.ready) {
            bool ready = false;
            // A wait that throws would throw again every frame: it ends its routine.
            const bool asked = GuardedCall([&] { return owner->GetType().fullName + " routine wait"; },
                                           [&] { ready = promise.ready(); });
            if (!routines_[i].handle) {
                continue; // stopped by its own wait
            }
            if (!asked) {
                handle.destroy();
                routines_[i].handle = {};
                continue;
            }
            if (!ready) {
                continue;
            }
        }
        promise.ready = nullptr;
        handle.resume();
        if (!routines_[i].handle) {
            continue; // stopped itself
        }
        if (handle.promise().error) {
            ReportRoutineError(*owner, handle.promise().error);
            handle.destroy();
            routines_[i].handle = {};
        } else if (handle.done()) {
            handle.destroy();
            routines_[i].handle = {};
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& e) { return !e.handle; });
}

void World::Invoke(Component& target, std::string method, float delay) {
    RequireMainThread("Invoke");
    invokes_.push_back({&target, target.LivenessBlock(), std::move(method), time_ + std::max(0.0f, delay),
                        nextInvokeOrder_++});
}

void World::CancelInvoke(const Component& target, std::string_view method) {
    std::erase_if(invokes_, [&](const InvokeEntry& e) {
        return e.target == &target && (method.empty() || e.method == method);
    });
}

bool World::IsInvoking(const Component& target, std::string_view method) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return e.target == &target && e.targetLife->alive && (method.empty() || e.method == method);
    });
}

void World::RunInvokes() {
    std::vector<InvokeEntry> due;
    std::erase_if(invokes_, [&](InvokeEntry& e) {
        if (!e.targetLife->alive) {
            return true;
        }
        if (e.time <= time_ + 1e-6) { // tolerance for float delays against summed frame deltas
            due.push_back(std::move(e));
            return true;
        }
        return false;
    });
    std::sort(due.begin(), due.end(), [](const InvokeEntry& a, const InvokeEntry& b) {
        return a.time != b.time ? a.time < b.time : a.order < b.order;
    });
    for (InvokeEntry& entry : due) {
        if (entry.targetLife->alive) {
            entry.target->CallMethod(entry.method);
        }
    }
}

// --- the frame -----------------------------------------------------------------------------------

template <class Hook> void World::ForEachActiveComponent(Hook hook) {
    std::vector<Component*> snapshot;
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        if (!object->IsAlive() || !object->activeSelf()) {
            continue;
        }
        for (const auto& component : object->components_) {
            if (component->enabledCalled_ && component->started_) {
                snapshot.push_back(component.get());
            }
        }
        const auto& children = object->transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back(&(*it)->gameObject());
        }
    }
    for (Component* component : snapshot) {
        if (component->IsAlive() && component->enabledCalled_) {
            hook(*component);
        }
    }
}

void World::RunStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStart_);
        for (Component* component : batch) {
            if (component->IsAlive() && component->enabledCalled_ && !component->started_) {
                component->started_ = true;
                Guarded(*component, "Start", [&] { component->Start(); });
            } else if (component->IsAlive() && !component->started_) {
                pendingStart_.push_back(component); // disabled before it started: later
            }
        }
        if (std::all_of(pendingStart_.begin(), pendingStart_.end(),
                        [](Component* c) { return !c->enabledCalled_; })) {
            break;
        }
    }
}

bool World::HasScheduledWork() const {
    return timeRead_ || fixedStepReadTime_ || !routines_.empty() || pendingScene_.has_value() ||
           std::any_of(pendingStart_.begin(), pendingStart_.end(),
                       [](const Component* c) { return c->enabledCalled_; });
}

void World::RequestFrameIn(double seconds) {
    const double at = time_ + std::max(0.0, seconds);
    requestedFrame_ = requestedFrame_ ? std::min(*requestedFrame_, at) : at;
}

std::optional<double> World::SecondsUntilRequestedFrame() const {
    std::optional<double> earliest = requestedFrame_;
    for (const InvokeEntry& entry : invokes_) {
        if (entry.targetLife->alive && (!earliest || entry.time < *earliest)) {
            earliest = entry.time;
        }
    }
    if (!earliest) {
        return std::nullopt;
    }
    return std::max(0.0, *earliest - time_);
}

void World::RunFrame(double deltaSeconds) {
    RequireMainThread("World::RunFrame");
    timeRead_ = false;
    requestedFrame_.reset();
    ++frameCount_;
    deltaTime_ = static_cast<float>(deltaSeconds);
    time_ += deltaSeconds;

    RunSystems(&System::BeforeFixedSteps, "BeforeFixedSteps");
    // Fixed steps: as many as the accumulated game time holds, at most a third of a second's worth.
    fixedAccumulator_ = std::min(fixedAccumulator_ + deltaSeconds, 0.34);
    while (fixedAccumulator_ + 1e-9 >= Time::kFixedDeltaTime) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        inFixedStep_ = true;
        const bool readBefore = timeRead_;
        timeRead_ = false;
        RunSystems(&System::BeforeFixedStep, "BeforeFixedStep");
        ForEachActiveComponent([](Component& c) { Guarded(c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
        RunSystems(&System::AfterFixedStep, "AfterFixedStep");
        inFixedStep_ = false;
        // What moves in physics steps needs the next step, even through frames that have none.
        fixedStepReadTime_ = timeRead_;
        timeRead_ = timeRead_ || readBefore;
    }

    RunStarts();
    RunSystems(&System::BeforeUpdate, "BeforeUpdate");
    ForEachActiveComponent([](Component& c) { Guarded(c, "Update", [&] { c.Update(); }); });
    RunRoutines();
    RunInvokes();
    ForEachActiveComponent([](Component& c) { Guarded(c, "LateUpdate", [&] { c.LateUpdate(); }); });
    RunSystems(&System::Render, "Render");
    RunSystems(&System::AfterRender, "AfterRender");

    FlushDestroyed();
    if (pendingScene_) {
        std::string name = std::move(*pendingScene_);
        pendingScene_.reset();
        ReplaceScene(name);
    }
}

void World::SendApplicationPause(bool paused) {
    RequireMainThread("World::SendApplicationPause");
    ForEachActiveComponent(
        [paused](Component& c) { Guarded(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
}

// --- scenes --------------------------------------------------------------------------------------

void World::LoadScene(std::string name) {
    RequireMainThread("World::LoadScene");
    pendingScene_ = std::move(name);
}

bool World::LoadSceneNow(const std::string& name) {
    RequireMainThread("World::LoadSceneNow");
    return ReplaceScene(name);
}

bool World::ReplaceScene(const std::string& name) {
    std::optional<Json> data = sceneSource_ ? sceneSource_(name) : std::nullopt;
    if (!data) {
        Log::Error("Scene '" + name + "' couldn't be loaded: it is not in the scene folder");
        return false;
    }
    // Checked before the current scene goes, so that a broken scene leaves the game where it was.
    if (std::string problem = SceneData::CheckSceneData(*data); !problem.empty()) {
        Log::Error("Scene '" + name + "' couldn't be loaded: " + problem);
        return false;
    }
    for (GameObject* root : std::vector<GameObject*>(roots_)) {
        if (!root->dontDestroyOnLoad_) {
            QueueDestroy(*root);
        }
    }
    FlushDestroyed();
    sceneName_ = name;
    sceneLoadFrame_ = frameCount_;
    SceneData::BuildScene(*data, name);
    RunSystems(&System::SceneLoaded, "SceneLoaded");
    return true;
}

} // namespace engine
