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
    scheduler_.Clear();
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
    HierarchyChanged();
    return object;
}

void World::MoveRoot(GameObject& object, std::optional<std::size_t> index) {
    std::erase(roots_, &object);
    if (index) {
        const std::size_t at = std::min(*index, roots_.size());
        roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(at), &object);
    }
    HierarchyChanged();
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
    // Dead objects and components are skipped at once, though they go at the end of the frame.
    HierarchyChanged();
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
    HierarchyChanged();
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
    HierarchyChanged();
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
            HierarchyChanged();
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
    return scheduler_.StartRoutine(owner, std::move(routine));
}

void World::StopRoutine(RoutineHandle id) {
    scheduler_.StopRoutine(id);
}

void World::StopRoutines(const Component& owner) {
    scheduler_.StopRoutines(owner);
}

bool World::RoutineRunning(RoutineHandle id) const {
    return scheduler_.RoutineRunning(id);
}

void World::Invoke(Component& target, std::string method, float delay) {
    RequireMainThread("Invoke");
    scheduler_.Invoke(target, std::move(method), time_ + std::max(0.0f, delay));
}

void World::CancelInvoke(const Component& target, std::string_view method) {
    scheduler_.CancelInvoke(target, method);
}

bool World::IsInvoking(const Component& target, std::string_view method) const {
    return scheduler_.IsInvoking(target, method);
}

// --- the frame -----------------------------------------------------------------------------------

const std::vector<Component*>& World::ComponentsOfActiveObjects() {
    if (componentsCollectedAt_ == hierarchyVersion_) {
        return activeObjectsComponents_;
    }
    activeObjectsComponents_.clear();
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        if (!object->IsAlive() || !object->activeSelf()) {
            continue;
        }
        for (const auto& component : object->components_) {
            activeObjectsComponents_.push_back(component.get());
        }
        const auto& children = object->transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back(&(*it)->gameObject());
        }
    }
    componentsCollectedAt_ = hierarchyVersion_;
    return activeObjectsComponents_;
}

template <class Hook> void World::ForEachActiveComponent(Hook hook) {
    // Taken before any hook runs: what they add or enable waits for the next pass.
    std::vector<Component*> snapshot;
    for (Component* component : ComponentsOfActiveObjects()) {
        if (component->enabledCalled_ && component->started_) {
            snapshot.push_back(component);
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
    return timeRead_ || fixedStepReadTime_ || scheduler_.HasRoutines() || pendingScene_.has_value() ||
           std::any_of(pendingStart_.begin(), pendingStart_.end(),
                       [](const Component* c) { return c->enabledCalled_; });
}

void World::RequestFrameIn(double seconds) {
    const double at = time_ + std::max(0.0, seconds);
    requestedFrame_ = requestedFrame_ ? std::min(*requestedFrame_, at) : at;
}

std::optional<double> World::SecondsUntilRequestedFrame() const {
    std::optional<double> earliest = requestedFrame_;
    if (const std::optional<double> invoke = scheduler_.NextInvokeTime();
        invoke && (!earliest || *invoke < *earliest)) {
        earliest = invoke;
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
    scheduler_.RunRoutines();
    scheduler_.RunInvokes(time_);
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
    if (const Result<void> checked = SceneData::CheckSceneData(*data); !checked) {
        Log::Error("Scene '" + name + "' couldn't be loaded: " + checked.Error());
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
