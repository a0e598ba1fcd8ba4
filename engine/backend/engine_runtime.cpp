#include "engine/backend/engine_runtime.h"

#include "engine/input/input.h"
#include "engine/scene2d/screen.h"
#include "engine/ui/event_system.h"

namespace engine {

EngineRuntime::EngineRuntime(Backend& backend) {
    const PixelSize screen = backend.ScreenSize();
    Screen::SetSize(screen.width, screen.height);
    Input::Install();
    EventSystem::Install();
    if (Renderer* renderer = backend.GetRenderer()) {
        render_ = std::make_unique<RenderSystem>(*renderer);
    }
}

EngineRuntime::~EngineRuntime() = default;

} // namespace engine
