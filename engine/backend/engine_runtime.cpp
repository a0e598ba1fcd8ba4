#include "engine/backend/engine_runtime.h"

#include "engine/assets/resource_store.h"
#include "engine/audio/audio_system.h"
#include "engine/backend/host.h"
#include "engine/core/application.h"
#include "engine/core/scene_data.h"
#include "engine/input/input.h"
#include "engine/scene2d/interpolated_motion.h"
#include "engine/scene2d/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus.h"

namespace engine {

EngineRuntime::EngineRuntime(Backend& backend) {
    const PixelSize screen = backend.ScreenSize();
    Screen::SetSize(screen.width, screen.height);
    // Scenes name their art; until a bundle manager takes over, it comes from the resource store.
    SceneData::SetAssetResolver(&ResourceStore::Resolve);
    AudioSystem::Get().Open(backend.IsHeadless() ? AudioOutput::Headless : AudioOutput::Device);
    // Headless runs are exact in frames; a host without worker threads does the work in the frames.
    Application::SetSynchronousLoads(backend.IsHeadless() || !host::HasWorkerThreads());
    Application::SetWorkerThreads(host::HasWorkerThreads());
    Input::Install();
    EventSystem::Install();
    InterpolatedMotion::Install();
    if (Renderer* renderer = backend.GetRenderer()) {
        render_ = std::make_unique<RenderSystem>(*renderer);
    }
    Focus::Install();
}

EngineRuntime::~EngineRuntime() = default;

} // namespace engine
