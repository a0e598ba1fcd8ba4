#pragma once
// The world owns every scene object and drives the frame: fixed steps, updates, routines, delayed
// calls, destruction at the end of the frame and scene loads. It is used from the main thread only:
// the calls that make, change or destroy engine objects, run frames or load scenes check that rule
// and throw WrongThreadError on any other thread (work done elsewhere comes back through
// TOOLS::CallbackUpdater).

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/scheduler.h"
#include "engine/core/serial.h"
#include "engine/core/system.h"
#include "engine/core/time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class WrongThreadError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class World {
public:
    static World& Get();

    // Destroys everything (survivors of scene loads too) and resets time: a fresh start for tests.
    void Reset();

    // Runs one whole frame that lasts `deltaSeconds` of game time.
    void RunFrame(double deltaSeconds);

    // Tells every active, started component that the application goes to the background (true)
    // or comes back (false), at once, between frames: see Component::OnApplicationPause.
    void SendApplicationPause(bool paused);

    void AddSystem(System* system);
    void RemoveSystem(System* system);

    // Scenes. A load requested during a frame happens at the end of that frame.
    void LoadScene(std::string name);
    const std::string& activeSceneName() const { return sceneName_; }
    // Frames run whole since the active scene replaced the last one: 0 until its first frame (the
    // one that starts and lays out its objects) has run.
    std::uint64_t framesInScene() const { return frameCount_ - sceneLoadFrame_; }
    // Where scene data comes from; the default looks for <scene folder>/<name>.json.
    using SceneSource = std::function<std::optional<Json>(const std::string& name)>;
    void SetSceneSource(SceneSource source) { sceneSource_ = std::move(source); }
    // Loads a scene now (outside any frame), as the first scene of a run; false when it could not.
    bool LoadSceneNow(const std::string& name);

    const std::vector<GameObject*>& roots() const { return roots_; }
    // Counts changes to the hierarchy: objects made, destroyed, reparented, reordered, activated
    // or deactivated; components added, destroyed, enabled or disabled. What is collected from the
    // hierarchy (the components to update, the canvases and their graphics, the sprites) stays
    // valid while the count is the same.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    // Called right after each such change, before any hook that it runs.
    void HierarchyChanged() { ++hierarchyVersion_; }
    std::thread::id mainThread() const { return mainThread_; }
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
    // Throws WrongThreadError naming `what` unless called on the main thread.
    void RequireMainThread(std::string_view what) const;

    // Internals used by GameObject, Component and the scene builder.
    GameObject& CreateObject(std::string name, GameObject::Kind kind);
    void Activate(Component& component);
    void Deactivate(Component& component);
    void ActivateTree(GameObject& object);
    void DeactivateTree(GameObject& object);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void MoveRoot(GameObject& object, std::optional<std::size_t> index);
    std::size_t RootIndex(const GameObject& object) const;

    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(const Component& owner);
    bool RoutineRunning(RoutineHandle handle) const;

    void Invoke(Component& target, std::string method, float delay);
    void CancelInvoke(const Component& target, std::string_view method);
    bool IsInvoking(const Component& target, std::string_view method) const;

    // Reading the game time or the frame count in a frame marks that frame as one whose result
    // depends on time (a clock, a slide, an animation): see HasScheduledWork.
    float time() const { return static_cast<float>(TimeRead().time_); }
    double timeAsDouble() const { return TimeRead().time_; }
    float deltaTime() const { return TimeRead().inFixedStep_ ? Time::kFixedDeltaTime : deltaTime_; }
    std::uint64_t frameCount() const { return TimeRead().frameCount_; }

    // Whether the next frame has work whatever happens meanwhile: a routine, a component waiting
    // to start, a scene to load, or code that read the time in the frame just run or in the last
    // physics step (what moves with time needs the next frame too). A frame loop with nothing else
    // to do (no input, nothing drawn) may wait for events when this is false, but no longer than
    // SecondsUntilRequestedFrame.
    bool HasScheduledWork() const;

    // For code whose result changes only at times it can tell (a clock that shows tenths): the
    // frame's delta, read without marking the frame as one that depends on time. Such code asks
    // for the frame in which its result next changes with RequestFrameIn.
    float unmarkedDeltaTime() const { return inFixedStep_ ? Time::kFixedDeltaTime : deltaTime_; }
    // Asks for a frame once `seconds` of game time have passed. A request holds for the frame it
    // was made in: code that still needs one asks again in every frame.
    void RequestFrameIn(double seconds);
    // Game time until the earliest frame asked for (in the frame just run) or the earliest delayed
    // call; none when there is neither.
    std::optional<double> SecondsUntilRequestedFrame() const;
    // How far the game time has gone past the last physics step, in steps (0 to 1): where between
    // two steps a frame is drawn. Reading it does not count as reading the time.
    float fixedStepFraction() const { return static_cast<float>(fixedAccumulator_ / Time::kFixedDeltaTime); }

    // Runs a component hook through the guard of engine/core/guarded_call.h.
    static void Guarded(const Component& component, const char* hook, const std::function<void()>& call);

private:
    World();
    const World& TimeRead() const {
        timeRead_ = true;
        return *this;
    }
    void RunStarts();
    void FlushDestroyed();
    void DestroyNow(GameObject& object);
    bool ReplaceScene(const std::string& name);
    template <class Hook> void ForEachActiveComponent(Hook hook);
    // Every component of the alive, active objects, in hierarchy order; collected again only after
    // the hierarchy changed.
    const std::vector<Component*>& ComponentsOfActiveObjects();
    // Calls one hook of every system, each through the guard.
    void RunSystems(void (System::*hook)(), const char* name);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> destroyedObjects_;
    std::vector<Component*> destroyedComponents_;
    std::vector<Component*> pendingStart_;
    std::vector<System*> systems_;
    Scheduler scheduler_;

    std::string sceneName_;
    std::optional<std::string> pendingScene_;
    SceneSource sceneSource_;

    double time_ = 0.0;
    float deltaTime_ = 0.0f;
    double fixedAccumulator_ = 0.0;
    bool inFixedStep_ = false;
    std::uint64_t frameCount_ = 0;
    std::uint64_t hierarchyVersion_ = 0;
    std::vector<Component*> activeObjectsComponents_;
    std::optional<std::uint64_t> componentsCollectedAt_;
    std::uint64_t sceneLoadFrame_ = 0;
    mutable bool timeRead_ = false;
    bool fixedStepReadTime_ = false;
    std::optional<double> requestedFrame_;
    std::thread::id mainThread_;
};

} // namespace engine
