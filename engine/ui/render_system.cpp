#include "engine/ui/render_system.h"

#include "engine/core/world.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/screen.h"
#include "engine/scene2d/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

#include <algorithm>

namespace engine {
namespace {

RenderSystem*& CurrentSystem() {
    static RenderSystem* current = nullptr;
    return current;
}

} // namespace

// The text renderer is built from renderer_ and fonts_, so both must stay declared before text_ in
// the class.
RenderSystem::RenderSystem(Renderer& renderer, FontFiles fonts)
    : renderer_(renderer), fonts_(std::move(fonts)), text_(renderer_, fonts_) {
    World::Get().AddSystem(this);
    CurrentSystem() = this;
    FollowRendererSize();
}

RenderSystem::~RenderSystem() {
    World::Get().RemoveSystem(this);
    // A system created later may have taken the slot, and must keep it when this one goes.
    if (CurrentSystem() == this) {
        CurrentSystem() = nullptr;
    }
}

RenderSystem* RenderSystem::Current() {
    return CurrentSystem();
}

void RenderSystem::FollowRendererSize() const {
    const PixelSize output = renderer_.OutputSize();
    Screen::SetSize(output.width, output.height);
}

void RenderSystem::BeforeFixedSteps() {
    // Touches and physics of this frame see the screen and canvases as they will be drawn.
    FollowRendererSize();
    UpdateScreenCanvases();
}

void RenderSystem::DrawFrame() {
    FollowRendererSize();
    const Camera* camera = Camera::main();
    renderer_.BeginFrame(camera != nullptr ? ToRgba(camera->backgroundColor) : Rgba::Black());
    if (camera != nullptr) {
        for (const SpriteRenderer* sprite : SpriteRenderersInDrawOrder()) {
            World::Guarded(*sprite, "Draw", [&] { sprite->Draw(renderer_, *camera); });
        }
    }
    ForEachGraphicInDrawOrder([&](Graphic& graphic, float alpha) {
        World::Guarded(graphic, "Draw",
                       [&] { graphic.Draw({.renderer = renderer_, .text = text_, .alpha = alpha}); });
    });
    for (RenderOverlay* overlay : overlays_) {
        overlay->Draw(renderer_, text_);
    }
    renderer_.EndFrame();
}

void RenderSystem::AddOverlay(RenderOverlay& overlay) {
    // Identity is the address: two equal overlays at different addresses both draw.
    if (std::find(overlays_.begin(), overlays_.end(), &overlay) == overlays_.end()) {
        overlays_.push_back(&overlay);
    }
}

void RenderSystem::RemoveOverlay(const RenderOverlay& overlay) {
    std::erase(overlays_, &overlay);
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& path) const {
    return renderer_.SavePng(path);
}

} // namespace engine
