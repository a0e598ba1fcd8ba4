#pragma once
// Starts the engine's per-world systems for a backend: the touch list, the event system, drawing
// between physics steps, the render system when the backend draws, and the keyboard focus. Create it after
// World::Reset (which forgets systems) and keep it for the run.

#include "engine/backend/backend.h"
#include "engine/ui/render_system.h"

#include <memory>

namespace engine {

class EngineRuntime {
public:
    explicit EngineRuntime(Backend& backend);
    ~EngineRuntime();
    EngineRuntime(const EngineRuntime&) = delete;
    EngineRuntime& operator=(const EngineRuntime&) = delete;

    // Null when the backend draws nothing.
    RenderSystem* renderSystem() const { return render_.get(); }

private:
    std::unique_ptr<RenderSystem> render_;
};

} // namespace engine
