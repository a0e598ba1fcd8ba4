#pragma once
// ScrollRect: a viewport that shows part of a larger content rectangle, moved by dragging.
//
// Dragging moves the content with the finger. Past the content's ends an elastic scroll rect
// gives way less and less (rubber band) and springs back when let go, over about `elasticity`
// seconds; a clamped one stops at the ends; an unrestricted one goes anywhere. After a drag the
// content glides on with the speed it had (inertia), slowing by `decelerationRate` per second.
// A turn of the mouse wheel over the view moves the content scrollSensitivity units per notch,
// stopping at the ends (no rubber band); a list that scrolls only across takes the wheel's turns
// towards the player as moves to the right. onValueChanged gets the normalised position each frame in which
// the content or the rectangles moved: x from 0 (content's left end in view) to 1 (right end), y from 0
// (bottom end) to 1 (top end).

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/ui/event_system_handlers.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    ENGINE_COMPONENT(ScrollRect, "engine.ScrollRect", Component)
public:
    static void Reflect(TypeBuilder<ScrollRect>& t);

    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    // This object's rectangle when empty.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    // The share of its speed that gliding content keeps after one second.
    float decelerationRate = 0.135f;
    // Content units one notch of the wheel moves.
    float scrollSensitivity = 60.0f;
    Event<Vec2> onValueChanged;

    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    // Content units per second.
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vec2 min{};
        Vec2 max{};
        Vec2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };

    const RectTransform* ViewRect() const;
    bool Ready() const;
    // The view's and the content's rectangles in the view's space; the content's grown to the
    // view's size around its pivot where it is smaller.
    void Measure(Bounds& view, Bounds& contentBounds) const;
    // How far the content would have to move to stay inside its limits after moving by `delta`.
    Vec2 CalculateOffset(Vec2 delta) const;
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    void SetContentAnchoredPosition(Vec2 position);
    void RememberFrame();

    Vec2 velocity_{};
    bool dragging_ = false;
    Vec2 pointerStartLocal_{};
    Vec2 contentStartPosition_{};
    // What the last notification saw.
    Bounds previousView_{};
    Bounds previousContent_{};
    Vec2 previousPosition_{};
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::ScrollRect::MovementType,
                  {engine::ScrollRect::MovementType::Unrestricted, "Unrestricted"},
                  {engine::ScrollRect::MovementType::Elastic, "Elastic"},
                  {engine::ScrollRect::MovementType::Clamped, "Clamped"})
