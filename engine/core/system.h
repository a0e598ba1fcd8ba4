#pragma once
// Engine subsystems that take part in every frame (input dispatch, physics, rendering) register
// a System with the world. Hooks run in this order within a frame:
//   BeforeFixedSteps, (per step: BeforeFixedStep, FixedUpdate of components, then AfterFixedStep),
//   BeforeUpdate, Update of components, routines, delayed calls, LateUpdate of components, Render,
//   AfterRender, end of frame.
// Each hook of each system runs through the guard of engine/core/guarded_call.h: one that throws is
// logged, and the other systems and the rest of the frame still run.

namespace engine {

class System {
public:
    virtual ~System() = default;
    virtual void BeforeFixedSteps() {}
    virtual void BeforeFixedStep() {}
    virtual void AfterFixedStep() {}
    virtual void BeforeUpdate() {}
    virtual void Render() {}
    // Every system has drawn: what was set up for drawing only is put back.
    virtual void AfterRender() {}
    // The scene was replaced (called after the new scene's objects are awake).
    virtual void SceneLoaded() {}
};

} // namespace engine
