#pragma once
// Canvas: the root of a tree of graphics.
//
// Screen space (overlay): the canvas's rectangle is the screen divided by the scale factor of the
// CanvasScaler on the same object (1 without one), and its transform maps canvas units to screen
// pixels, so a child stretched over anchors 0..1 covers the screen at any window size. World
// space: the rectangle is authored and placed by its transform like any object (a tile carries a
// small canvas that moves with it), and the main camera shows it.
//
// Draw order, back to front: world-space canvases, then screen-space ones; within each, by
// sortingOrder, then in hierarchy order; inside a canvas, depth first with children in sibling
// order. A canvas below another canvas is part of that canvas and keeps its place in the tree; a
// disabled canvas component hides its whole branch.
//
// A screen-space canvas belongs at the root of the scene (or under objects that leave it in
// place): its own transform is what maps it onto the screen.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/scene2d/screen_quad.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class CanvasGroup;
class Graphic;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas, "engine.Canvas", Component)
public:
    static void Reflect(TypeBuilder<Canvas>& t);

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;

    // No enabled canvas above this one.
    bool isRootCanvas() const;
    Canvas& rootCanvas();
    // Screen pixels per canvas unit of a screen-space canvas, from its scaler; 1 in world space.
    float scaleFactor() const;
    // Sprite pixels per canvas unit for sprites of 100 pixels per unit, from the root's scaler
    // (100 without one).
    float referencePixelsPerUnit() const;

    // Sizes and places a root screen-space canvas after the screen and the scaler; does nothing
    // for other canvases. Runs on enable and before every frame's physics, touches and drawing.
    void UpdateScreenRect();
    // A point in world space (canvas units for screen space) on the screen: pixels from the
    // bottom-left corner, y up. False when nothing shows this canvas (world space, no main camera).
    bool WorldToScreen(Vec3 world, Vec2& screen) const;
    // Four corners at once (one look-up of the root and the camera); empty when nothing shows
    // this canvas.
    ScreenQuad WorldToScreen(const std::array<Vec3, 4>& world) const;

    // What drawing visits below this canvas: the objects of its branch that carry enabled canvas
    // groups or graphics, depth first, each with the nearest such object above it (-1: none) and
    // the end of its groups and graphics in the lists. Collected again only after the hierarchy
    // changed (World::hierarchyVersion); the groups' alphas are read as each frame is drawn.
    struct Branch {
        struct Node {
            int parent = -1;
            std::size_t groupsEnd = 0;
            std::size_t graphicsEnd = 0;
        };
        std::vector<Node> nodes;
        std::vector<const CanvasGroup*> groups;
        std::vector<Graphic*> graphics;
    };
    // Kept alive by whoever walks it, should the hierarchy change during the walk.
    std::shared_ptr<const Branch> CurrentBranch();

protected:
    void OnEnable() override { UpdateScreenRect(); }

private:
    std::shared_ptr<const Branch> branch_;
    std::uint64_t branchVersion_ = 0;
    // rootCanvas(), looked up again only after the hierarchy changed.
    Canvas* root_ = nullptr;
    std::optional<std::uint64_t> rootFoundAt_;
};

// The nearest enabled canvas at or above the object; null when it is on none.
Canvas* CanvasOf(const GameObject& object);
// The upright screen rectangle (pixels from the bottom-left corner, y up) around a UI rectangle,
// through the canvas it is on; nullopt when nothing shows it.
std::optional<Rect> ScreenRectOf(const RectTransform& rect);

// Brings every root screen-space canvas up to date with the screen.
void UpdateScreenCanvases();
// The active, enabled root canvases in draw order, back to front.
std::vector<Canvas*> CanvasesInDrawOrder();
// The graphics drawn this frame, back to front (the last is top-most): active and enabled, on
// active, enabled canvases. Screen canvases are brought up to date first.
std::vector<Graphic*> GraphicsInDrawOrder();
// The same walk, with each graphic's inherited canvas-group alpha (what drawing needs).
void ForEachGraphicInDrawOrder(const std::function<void(Graphic& graphic, float alpha)>& visit);

} // namespace engine

ENGINE_ENUM_NAMES(engine::RenderMode, {engine::RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                  {engine::RenderMode::WorldSpace, "WorldSpace"})
