#pragma once
// Engine subsystems that take part in every frame (input dispatch, physics, rendering) register
// a System with the world. Hooks run in this order within a frame:
//   BeforeFixedSteps, (per step: BeforeFixedStep, FixedUpdate of components, then AfterFixedStep),
//   BeforeUpdate, Update of components, routines, delayed calls, LateUpdate of components, Render,
//   AfterRender, end of frame.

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
