#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"

#include <algorithm>

namespace engine {
namespace {

// What a canvas component on this object means for the walk: none, an enabled canvas, or a
// disabled one (which hides the branch).
enum class CanvasPresence { None, Enabled, Disabled };

CanvasPresence CanvasOn(const GameObject& object, Canvas** found = nullptr) {
    CanvasPresence presence = CanvasPresence::None;
    object.ForEachComponent<Canvas>([&](Canvas& canvas) {
        if (presence == CanvasPresence::Enabled) {
            return;
        }
        if (canvas.enabled()) {
            if (found != nullptr) {
                *found = &canvas;
            }
            presence = CanvasPresence::Enabled;
            return;
        }
        presence = CanvasPresence::Disabled;
    });
    return presence;
}

// The search ends at the first canvas on each path: an enabled one owns everything below it, and a
// disabled one hides its branch.
void CollectRootCanvases(GameObject& object, std::vector<Canvas*>& found) {
    if (!object.activeSelf()) {
        return;
    }
    Canvas* canvas = nullptr;
    switch (CanvasOn(object, &canvas)) {
    case CanvasPresence::Enabled:
        found.push_back(canvas);
        return;
    case CanvasPresence::Disabled:
        return;
    case CanvasPresence::None:
        break;
    }
    for (Transform* child : object.transform().children()) {
        CollectRootCanvases(child->gameObject(), found);
    }
}

float GroupAlpha(const GameObject& object) {
    float alpha = 1.0f;
    object.ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
        if (group.enabled()) {
            alpha *= group.alpha;
        }
    });
    return alpha;
}

void CollectBranch(GameObject& object, bool isCanvasRoot, int parent, Canvas::Branch& branch) {
    if (!object.activeSelf() || (!isCanvasRoot && CanvasOn(object) == CanvasPresence::Disabled)) {
        return;
    }
    const std::size_t groups = branch.groups.size();
    const std::size_t graphics = branch.graphics.size();
    object.ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
        if (group.enabled()) {
            branch.groups.push_back(&group);
        }
    });
    object.ForEachComponent<Graphic>([&](Graphic& graphic) {
        if (graphic.enabled()) {
            branch.graphics.push_back(&graphic);
        }
    });
    if (branch.groups.size() != groups || branch.graphics.size() != graphics) {
        branch.nodes.push_back(
            {.parent = parent, .groupsEnd = branch.groups.size(), .graphicsEnd = branch.graphics.size()});
        parent = static_cast<int>(branch.nodes.size()) - 1;
    }
    for (Transform* child : object.transform().children()) {
        CollectBranch(child->gameObject(), false, parent, branch);
    }
}

// The root canvases in hierarchy order, collected again only after the hierarchy changed.
const std::vector<Canvas*>& RootCanvasesInHierarchyOrder() {
    static std::vector<Canvas*> canvases;
    static std::optional<std::uint64_t> collectedAt;
    const std::uint64_t version = World::Get().hierarchyVersion();
    if (collectedAt != version) {
        canvases.clear();
        for (GameObject* root : World::Get().roots()) {
            CollectRootCanvases(*root, canvases);
        }
        collectedAt = version;
    }
    return canvases;
}

// The alpha of the canvas groups above a canvas's object (not on it).
float AlphaAbove(const GameObject& object) {
    // The object's own groups are left out because VisitBranch multiplies them in; counting them
    // here would apply them twice.
    float alpha = 1.0f;
    for (const Transform* node = object.transform().parent(); node != nullptr; node = node->parent()) {
        alpha *= GroupAlpha(node->gameObject());
    }
    return alpha;
}

} // namespace

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode).Field("sortingOrder", &Canvas::sortingOrder);
}

bool Canvas::isRootCanvas() const {
    // The cast is needed because rootCanvas() is non-const, as it hands out a mutable reference;
    // it changes nothing itself.
    return &const_cast<Canvas*>(this)->rootCanvas() == this;
}

Canvas& Canvas::rootCanvas() {
    const std::uint64_t version = World::Get().hierarchyVersion();
    if (rootFoundAt_ == version) {
        return *root_;
    }
    root_ = this;
    for (const Transform* node = transform().parent(); node != nullptr; node = node->parent()) {
        Canvas* found = nullptr;
        if (CanvasOn(node->gameObject(), &found) == CanvasPresence::Enabled) {
            root_ = found;
        }
    }
    rootFoundAt_ = version;
    return *root_;
}

float Canvas::scaleFactor() const {
    const Canvas& root = const_cast<Canvas*>(this)->rootCanvas();
    if (root.renderMode != RenderMode::ScreenSpaceOverlay) {
        return 1.0f;
    }
    // Only a scaler on the root's object counts; one beside a nested canvas has no effect.
    const CanvasScaler* scaler = root.gameObject().GetComponent<CanvasScaler>();
    return scaler != nullptr && scaler->enabled() ? scaler->CurrentScaleFactor() : 1.0f;
}

float Canvas::referencePixelsPerUnit() const {
    const Canvas& root = const_cast<Canvas*>(this)->rootCanvas();
    const CanvasScaler* scaler = root.gameObject().GetComponent<CanvasScaler>();
    return scaler != nullptr && scaler->enabled() ? scaler->referencePixelsPerUnit : 100.0f;
}

void Canvas::UpdateScreenRect() {
    RectTransform* rect = gameObject().rectTransform();
    if (renderMode != RenderMode::ScreenSpaceOverlay || rect == nullptr || !isRootCanvas()) {
        return;
    }
    // CanvasScaler keeps its factor above zero, which the divisions below depend on.
    const float scale = scaleFactor();
    const auto width = static_cast<float>(Screen::width());
    const auto height = static_cast<float>(Screen::height());
    // Both anchors sit on one point, so sizeDelta is the full size, and the centred pivot goes to
    // the middle of the screen. At 1920 x 1080 with scale 2 the rectangle is 960 x 540 units at
    // position (960, 540), and the local scale of 2 stretches it over the whole screen.
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {0.0f, 0.0f};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {width / scale, height / scale};
    rect->anchoredPosition3D = {width * 0.5f, height * 0.5f, 0.0f};
    rect->SetLocalEulerAngles({});
    rect->SetLocalScale({scale, scale, scale});
}

bool Canvas::WorldToScreen(Vec3 world, Vec2& screen) const {
    const Canvas& root = const_cast<Canvas*>(this)->rootCanvas();
    if (root.renderMode == RenderMode::ScreenSpaceOverlay) {
        // The root's transform already maps canvas units to pixels, so world x and y are the pixel
        // position.
        screen = world.XY();
        return true;
    }
    const Camera* camera = Camera::main();
    if (camera == nullptr) {
        return false;
    }
    screen = camera->WorldToScreenPoint(world).XY();
    return true;
}

ScreenQuad Canvas::WorldToScreen(const std::array<Vec3, 4>& world) const {
    const Canvas& root = const_cast<Canvas*>(this)->rootCanvas();
    // Past the check below, a null camera can only mean overlay, so the loop uses it to choose the
    // mapping.
    const Camera* camera = root.renderMode == RenderMode::ScreenSpaceOverlay ? nullptr : Camera::main();
    if (root.renderMode != RenderMode::ScreenSpaceOverlay && camera == nullptr) {
        return {};
    }
    ScreenQuad quad;
    for (std::size_t i = 0; i < world.size(); ++i) {
        quad.corners[i] = camera != nullptr ? camera->WorldToScreenPoint(world[i]).XY() : world[i].XY();
    }
    return quad;
}

Canvas* CanvasOf(const GameObject& object) {
    for (const Transform* node = &object.transform(); node != nullptr; node = node->parent()) {
        Canvas* canvas = nullptr;
        if (CanvasOn(node->gameObject(), &canvas) == CanvasPresence::Enabled) {
            return canvas;
        }
    }
    return nullptr;
}

std::optional<Rect> ScreenRectOf(const RectTransform& rect) {
    const Canvas* canvas = CanvasOf(rect.gameObject());
    if (canvas == nullptr) {
        return std::nullopt;
    }
    const ScreenQuad quad = canvas->WorldToScreen(rect.GetWorldCorners());
    if (quad.IsEmpty()) {
        return std::nullopt;
    }
    return quad.Bounds();
}

void UpdateScreenCanvases() {
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        canvas->UpdateScreenRect();
    }
}

std::shared_ptr<const Canvas::Branch> Canvas::CurrentBranch() {
    const std::uint64_t version = World::Get().hierarchyVersion();
    if (branch_ == nullptr || branchVersion_ != version) {
        auto branch = std::make_shared<Branch>();
        CollectBranch(gameObject(), true, -1, *branch);
        branch_ = std::move(branch);
        branchVersion_ = version;
    }
    return branch_;
}

std::vector<Canvas*> CanvasesInDrawOrder() {
    std::vector<Canvas*> canvases = RootCanvasesInHierarchyOrder();
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        const bool aOverlay = a->renderMode == RenderMode::ScreenSpaceOverlay;
        const bool bOverlay = b->renderMode == RenderMode::ScreenSpaceOverlay;
        if (aOverlay != bOverlay) {
            return bOverlay;
        }
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

void ForEachGraphicInDrawOrder(const std::function<void(Graphic& graphic, float alpha)>& visit) {
    std::vector<float> alphas;
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        canvas->UpdateScreenRect();
        const float above = AlphaAbove(canvas->gameObject());
        const std::shared_ptr<const Canvas::Branch> branch = canvas->CurrentBranch();
        alphas.resize(branch->nodes.size());
        std::size_t group = 0;
        std::size_t graphic = 0;
        for (std::size_t i = 0; i < branch->nodes.size(); ++i) {
            const Canvas::Branch::Node& node = branch->nodes[i];
            // The object's groups first, then the alpha above: the same rounding as walking the tree.
            float own = 1.0f;
            for (; group < node.groupsEnd; ++group) {
                own *= branch->groups[group]->alpha;
            }
            const float alpha =
                (node.parent < 0 ? above : alphas[static_cast<std::size_t>(node.parent)]) * own;
            alphas[i] = alpha;
            for (; graphic < node.graphicsEnd; ++graphic) {
                visit(*branch->graphics[graphic], alpha);
            }
        }
    }
}

std::vector<Graphic*> GraphicsInDrawOrder() {
    std::vector<Graphic*> graphics;
    ForEachGraphicInDrawOrder([&](Graphic& graphic, float) { graphics.push_back(&graphic); });
    return graphics;
}

} // namespace engine
