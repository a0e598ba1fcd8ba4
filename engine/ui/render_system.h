#pragma once
// The render system: draws the world and its canvases at the end of every frame, and saves the
// frame as PNG on request (the headless screenshot).
//
// Each frame: the screen takes the renderer's output size; the output is cleared with the main
// camera's background colour (black without a main camera); the sprite renderers are drawn
// (SpriteRenderersInDrawOrder; only with a main camera to see them); then every canvas, world-space
// ones first (GraphicsInDrawOrder); last the overlays, in the order they were added, above all the
// game draws (layers that are not scene objects, such as the ad network's banners and full-screen
// ads). Inactive objects and disabled components are not drawn.
//
// It registers itself with the world for as long as it lives. Create it once a renderer exists,
// after World::Reset (which forgets systems). Main thread only, like the renderer.

#include "engine/core/system.h"
#include "engine/render/renderer.h"
#include "engine/render/text_fonts.h"
#include "engine/render/text_renderer.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

// Something drawn above every canvas each frame, in screen pixels (origin top-left, y down).
class RenderOverlay {
public:
    virtual ~RenderOverlay() = default;
    virtual void Draw(Renderer& renderer, TextRenderer& text) = 0;
};

class RenderSystem : public System {
public:
    // The renderer must outlive the system.
    explicit RenderSystem(Renderer& renderer, FontFiles fonts = FontFiles::Locate());
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The living render system, or null.
    static RenderSystem* Current();

    Renderer& renderer() const { return renderer_; }
    TextRenderer& textRenderer() { return text_; }

    // Records the whole frame now and draws what differs from the frame on screen (renderer.h);
    // the world's Render hook calls it once per frame.
    void DrawFrame();
    // Writes the last drawn frame; false (after an error line) when the file cannot be written.
    bool SaveScreenshot(const std::filesystem::path& path) const;

    // The overlay must stay alive until it is removed; adding one twice draws it once.
    void AddOverlay(RenderOverlay& overlay);
    void RemoveOverlay(const RenderOverlay& overlay);

    void BeforeFixedSteps() override;
    void Render() override { DrawFrame(); }

private:
    void FollowRendererSize() const;

    Renderer& renderer_;
    FontLibrary fonts_;
    TextRenderer text_;
    std::vector<RenderOverlay*> overlays_;
};

} // namespace engine
