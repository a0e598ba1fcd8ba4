#include "engine/ui/focus.h"

#include "engine/core/game_object.h"
#include "engine/core/system.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene2d/screen_quad.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus_ring.h"
#include "engine/ui/graphic.h"
#include "engine/ui/reading_order.h"
#include "engine/ui/render_system.h"
#include "engine/ui/selectable.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <optional>

namespace engine {
namespace {

constexpr const char* kRingTexture = "engine.focus_ring";
// In canvas units.
constexpr FocusRingBands kBands{};

struct ArrowKey {
    Key key;
    MoveDirection direction;
};
constexpr ArrowKey kArrows[] = {{Key::Up, MoveDirection::Up},
                                {Key::Down, MoveDirection::Down},
                                {Key::Left, MoveDirection::Left},
                                {Key::Right, MoveDirection::Right}};

bool Pressed(Key key) {
    return Input::GetKeyDown(key);
}

std::optional<Rect> OnScreen(const Selectable& control) {
    const RectTransform* rect = control.gameObject().rectTransform();
    return rect != nullptr ? ScreenRectOf(*rect) : std::nullopt;
}

class FocusSystem : public System, public RenderOverlay {
public:
    void BeforeUpdate() override;
    void Draw(Renderer& renderer, TextRenderer& text) override;

    // The focused control while it is a stop; drops it otherwise.
    Selectable* Valid();
    void Step(int by);

    Ref<Selectable> focused;
    bool ringMode = false;
    std::bitset<kKeyCount> took;
    Color ring{0.102f, 0.247f, 0.659f, 1.0f}; // #1A3FA8
    Color halo{1.0f, 1.0f, 1.0f, 1.0f};

private:
    struct RingKey {
        float radius = -1.0f;
        FocusRingBands bands{};
        Rgba ring{};
        Rgba halo{};
        bool operator==(const RingKey&) const = default;
    };
    RingKey drawn_{};
    int border_ = 0;
};

FocusSystem& Instance() {
    static FocusSystem system;
    return system;
}

Selectable* FocusSystem::Valid() {
    Selectable* control = focused.Lock();
    if (control != nullptr && !Focus::IsStop(*control)) {
        focused.Reset();
        control = nullptr;
    }
    return control;
}

void FocusSystem::Step(int by) {
    const std::vector<Selectable*> stops = Focus::Stops();
    if (stops.empty()) {
        focused.Reset();
        return;
    }
    const auto count = static_cast<int>(stops.size());
    const auto at = std::find(stops.begin(), stops.end(), focused.Lock());
    const int next = at == stops.end() ? (by > 0 ? 0 : count - 1)
                                       : (static_cast<int>(at - stops.begin()) + by + count) % count;
    focused = stops[static_cast<std::size_t>(next)];
}

void FocusSystem::BeforeUpdate() {
    took.reset();
    const std::vector<Touch>& touches = Input::touches();
    if (std::any_of(touches.begin(), touches.end(),
                    [](const Touch& t) { return t.phase == TouchPhase::Began; })) {
        ringMode = false;
    }
    Selectable* control = Valid();
    if (Input::ControlHeld() || Input::GetKey(Key::LeftAlt) || Input::GetKey(Key::RightAlt)) {
        return;
    }
    if (Pressed(Key::Tab)) {
        took.set(static_cast<std::size_t>(Key::Tab));
        ringMode = true;
        Step(Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift) ? -1 : 1);
        return;
    }
    if (control == nullptr) {
        return;
    }
    for (const ArrowKey& arrow : kArrows) {
        if (Pressed(arrow.key) && control->Navigate(arrow.direction)) {
            took.set(static_cast<std::size_t>(arrow.key));
            ringMode = true;
            return;
        }
    }
    if (!ringMode) {
        return;
    }
    for (const Key key : {Key::Return, Key::Space}) {
        if (Pressed(key) && !(key == Key::Space && control->TakesTyping())) {
            took.set(static_cast<std::size_t>(key));
        }
    }
    if (took.any()) {
        control->Submit();
    }
}

void FocusSystem::Draw(Renderer& renderer, TextRenderer&) {
    const Selectable* control = ringMode ? Valid() : nullptr;
    const std::optional<Rect> rect = control != nullptr ? OnScreen(*control) : std::nullopt;
    const Canvas* canvas = control != nullptr ? CanvasOf(control->gameObject()) : nullptr;
    if (!rect || canvas == nullptr) {
        return;
    }
    const float scale = canvas->scaleFactor();
    const RingKey key{.radius = std::clamp(control->focusRingRoundness, 0.0f, 1.0f) * 0.5f *
                                std::min(rect->width, rect->height),
                      .bands = kBands.Scaled(scale),
                      .ring = ToRgba(ring),
                      .halo = ToRgba(halo)};
    const Texture* texture = renderer.FindTexture(kRingTexture);
    if (texture == nullptr || !(key == drawn_)) {
        const FocusRingPicture picture = MakeFocusRing(key.radius, key.bands, key.ring, key.halo);
        texture = renderer.CreateTexture(kRingTexture, picture.image);
        drawn_ = key;
        border_ = picture.border;
    }
    if (texture == nullptr) {
        return;
    }
    // The picture's border holds the corner radius and the bands; the control's edge lies the
    // bands' extent inside the drawn rectangle.
    const float extent = key.bands.Extent();
    const float top = static_cast<float>(renderer.OutputSize().height) - rect->YMax();
    const auto border = static_cast<float>(border_);
    const float side = 2.0f * border + 1.0f;
    renderer.DrawNineSlice(
        *texture, PixelRect{0, 0, side, side}, NineSliceBorders{border, border, border, border},
        PixelRect{rect->x - extent, top - extent, rect->width + 2 * extent, rect->height + 2 * extent});
}

} // namespace

void Focus::Install() {
    FocusSystem& system = Instance();
    system.focused.Reset();
    system.ringMode = false;
    system.took.reset();
    World::Get().AddSystem(&system);
    if (RenderSystem* render = RenderSystem::Current()) {
        render->AddOverlay(system);
    }
}

Selectable* Focus::Current() {
    return Instance().focused.Lock();
}

void Focus::Set(Selectable* control) {
    Instance().focused = control;
}

bool Focus::RingShown() {
    return Instance().ringMode && Instance().Valid() != nullptr;
}

bool Focus::TookKey(Key key) {
    return Instance().took.test(static_cast<std::size_t>(key));
}

bool Focus::IsStop(const Selectable& control) {
    if (!control.IsAlive() || !control.IsInteractable()) {
        return false;
    }
    const std::optional<Rect> rect = OnScreen(control);
    if (!rect) {
        return false;
    }
    const Graphic* hit = EventSystem::RaycastTopmost(rect->Center());
    return hit != nullptr && hit->transform().IsChildOf(control.transform());
}

std::vector<Selectable*> Focus::Stops() {
    std::vector<Selectable*> stops;
    std::vector<Rect> rects;
    for (const GameObject* root : World::Get().roots()) {
        if (!root->IsAlive()) {
            continue;
        }
        for (Selectable* control : root->GetComponentsInChildren<Selectable>()) {
            if (IsStop(*control)) {
                stops.push_back(control);
                rects.push_back(*OnScreen(*control));
            }
        }
    }
    std::vector<Selectable*> ordered;
    ordered.reserve(stops.size());
    for (const std::size_t index : ReadingOrder(rects)) {
        ordered.push_back(stops[index]);
    }
    return ordered;
}

void Focus::SetRingColors(Color ringColor, Color haloColor) {
    Instance().ring = ringColor;
    Instance().halo = haloColor;
}

Color Focus::RingColor() {
    return Instance().ring;
}

Color Focus::HaloColor() {
    return Instance().halo;
}

} // namespace engine
