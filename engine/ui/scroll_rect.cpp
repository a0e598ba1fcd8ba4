#include "engine/ui/scroll_rect.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_rect_motion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Returns a reference, so code looping over axes can write to x or y through it.
float& On(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float On(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

} // namespace

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Method("StopMovement", &ScrollRect::StopMovement);
}

const RectTransform* ScrollRect::ViewRect() const {
    if (const RectTransform* view = viewport.Lock()) {
        return view;
    }
    return rectTransform();
}

// Measure and the methods that move the content dereference both rectangles unchecked, so every
// path to them has to pass this test first.
bool ScrollRect::Ready() const {
    return content && ViewRect() != nullptr;
}

void ScrollRect::Measure(Bounds& view, Bounds& contentBounds) const {
    const RectTransform& viewRect = *ViewRect();
    const Rect viewLocal = viewRect.rect();
    view = {{viewLocal.x, viewLocal.y}, {viewLocal.XMax(), viewLocal.YMax()}};

    // Going through world space accounts for differing scale, rotation and parents; the result is
    // the upright box around the four corners.
    const std::array<Vec3, 4> corners = content->GetWorldCorners();
    const Vec2 first = viewRect.InverseTransformPoint(corners[0]).XY();
    contentBounds = {first, first};
    for (const Vec3& corner : corners) {
        const Vec2 p = viewRect.InverseTransformPoint(corner).XY();
        contentBounds.min = {std::min(contentBounds.min.x, p.x), std::min(contentBounds.min.y, p.y)};
        contentBounds.max = {std::max(contentBounds.max.x, p.x), std::max(contentBounds.max.y, p.y)};
    }
    // Content smaller than the view is treated as filling it, placed by its pivot: a short list
    // with its pivot at the top stays at the top.
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = On(view.size(), axis) - On(contentBounds.size(), axis);
        if (excess > 0.0f) {
            // Growth is split by the pivot. Example: view -50 to 50, content 10 to 50 with pivot y
            // 1: excess 60, shift -30, centre 0, so the bounds become -50 to 50 and the top edge
            // has not moved.
            const float shift = -excess * (On(content->pivot, axis) - 0.5f);
            const float center = (On(contentBounds.min, axis) + On(contentBounds.max, axis)) * 0.5f + shift;
            const float half = On(view.size(), axis) * 0.5f;
            On(contentBounds.min, axis) = center - half;
            On(contentBounds.max, axis) = center + half;
        }
    }
}

// A gap at the low end gives a negative offset, one at the high end a positive one. With view 0 to
// 100 and content 0 to 300, a delta of 20 returns -20 and a delta of -220 returns 20. Measure
// makes the content at least as large as the view, so one test per axis is enough. Disabled axes
// return 0.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) {
        return offset;
    }
    Bounds view;
    Bounds bounds;
    Measure(view, bounds);
    const bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) {
            continue;
        }
        const float min = On(bounds.min, axis) + On(delta, axis);
        const float max = On(bounds.max, axis) + On(delta, axis);
        if (min > On(view.min, axis)) {
            On(offset, axis) = On(view.min, axis) - min;
        } else if (max < On(view.max, axis)) {
            On(offset, axis) = On(view.max, axis) - max;
        }
    }
    return offset;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    if (!Ready()) {
        return 0.0f;
    }
    Bounds view;
    Bounds bounds;
    Measure(view, bounds);
    const float hidden = On(bounds.size(), axis) - On(view.size(), axis);
    // With nothing hidden the division below would blow up, so the answer is one end or the other.
    if (hidden <= 0.001f) {
        return On(view.min, axis) > On(bounds.min, axis) ? 1.0f : 0.0f;
    }
    // Example: view 0 to 100 and content -50 to 250 hide 200, giving 50 / 200 = 0.25.
    return (On(view.min, axis) - On(bounds.min, axis)) / hidden;
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedOnAxis(0);
}

float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedOnAxis(1);
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

// Inverse of NormalizedOnAxis: with view 0 to 100 and content -50 to 250, a value of 0.5 wants the
// low edge at -100 and so moves the content by -50. The value is not clamped; outside 0 to 1 it
// places the content past its ends.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!Ready()) {
        return;
    }
    Bounds view;
    Bounds bounds;
    Measure(view, bounds);
    const float hidden = On(bounds.size(), axis) - On(view.size(), axis);
    const float wantedMin = On(view.min, axis) - value * hidden;
    Vec3 local = content->localPosition();
    float& coordinate = axis == 0 ? local.x : local.y;
    const float target = coordinate + wantedMin - On(bounds.min, axis);
    if (std::abs(coordinate - target) > 0.01f) {
        coordinate = target;
        content->SetLocalPosition(local);
        // Without this, leftover speed would carry the content away from the position just set.
        On(velocity_, axis) = 0.0f;
    }
}

// The one place where drag and glide write the position; a disabled axis keeps its present
// coordinate whatever the caller worked out.
void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    const Vec2 current = content->anchoredPosition();
    if (!horizontal) {
        position.x = current.x;
    }
    if (!vertical) {
        position.y = current.y;
    }
    if (!(position == current)) {
        content->SetAnchoredPosition(position);
    }
}

// Stops a glide but leaves dragging_ alone, so content past its ends can still spring back until a
// drag begins.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!Ready() || !EventSystem::ScreenPointToLocalPoint(*ViewRect(), data.position, pointerStartLocal_)) {
        return;
    }
    contentStartPosition_ = content->anchoredPosition();
    // Set last, so a drag whose start point could not be converted is ignored by OnDrag.
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    Vec2 local;
    if (!dragging_ || !Ready() || !EventSystem::ScreenPointToLocalPoint(*ViewRect(), data.position, local)) {
        return;
    }
    // Measured from the start of the drag, not from the last event, so rounding and limits do not
    // add up.
    Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    const Vec2 offset = CalculateOffset(position - content->anchoredPosition());
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        Bounds view;
        Bounds bounds;
        Measure(view, bounds);
        for (int axis = 0; axis < 2; ++axis) {
            if (On(offset, axis) != 0.0f) {
                // The offset has put the content exactly at its end; this lets part of the
                // overshoot back in. Example: offset -50 in a view of 100 leaves the content about
                // 21.6 past the end.
                On(position, axis) -= ScrollMotion::RubberDelta(On(offset, axis), On(view.size(), axis));
            }
        }
    }
    SetContentAnchoredPosition(position);
}

// The speed is kept, and LateUpdate glides on with it.
void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!Ready() || dragging_) {
        return;
    }
    // Towards the list's far end: right across, down the list (a turn towards the player).
    Vec2 advance{data.scrollDelta.x, -data.scrollDelta.y};
    if (vertical && !horizontal && std::abs(advance.x) > std::abs(advance.y)) {
        advance = {0.0f, advance.x};
    } else if (horizontal && !vertical && std::abs(advance.y) > std::abs(advance.x)) {
        advance = {advance.y, 0.0f};
    }
    // Content moves against the view: left to show what lies right, up to show what lies below.
    const Vec2 delta{-advance.x * scrollSensitivity, advance.y * scrollSensitivity};
    Vec2 position = content->anchoredPosition() + delta;
    if (movementType != MovementType::Unrestricted) {
        position = position + CalculateOffset(position - content->anchoredPosition());
    }
    velocity_ = {};
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEnable() {
    if (Ready()) {
        // Gives LateUpdate a baseline, so enabling alone does not count as a change.
        RememberFrame();
    }
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::RememberFrame() {
    Measure(previousView_, previousContent_);
    previousPosition_ = content->anchoredPosition();
}

void ScrollRect::LateUpdate() {
    if (!Ready()) {
        return;
    }
    const Vec2 offset = CalculateOffset({});
    // Time is asked for only while the content moves or is dragged, so a list at rest stays at rest.
    const bool moving = !dragging_ && (!(offset == Vec2{}) || !(velocity_ == Vec2{}));
    const float deltaTime = moving || (dragging_ && inertia) ? Time::deltaTime() : 0.0f;
    if (moving && deltaTime > 0.0f) {
        const Vec2 start = content->anchoredPosition();
        Vec2 position = start;
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = On(velocity_, axis);
            if (movementType == MovementType::Elastic && On(offset, axis) != 0.0f) {
                On(position, axis) = ScrollMotion::SmoothDamp(
                    On(start, axis), On(start, axis) + On(offset, axis), speed, elasticity, deltaTime);
                if (std::abs(speed) < 1.0f) {
                    speed = 0.0f;
                }
            } else if (inertia) {
                speed = ScrollMotion::Decelerate(speed, decelerationRate, deltaTime);
                On(position, axis) += speed * deltaTime;
            } else {
                speed = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            position = position + CalculateOffset(position - start);
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && deltaTime > 0.0f) {
        // The finger's recent speed, smoothed over about a tenth of a second.
        const Vec2 recent = (content->anchoredPosition() - previousPosition_) * (1.0f / deltaTime);
        const float blend = std::min(1.0f, deltaTime * 10.0f);
        velocity_ = velocity_ + (recent - velocity_) * blend;
    }
    Bounds view;
    Bounds bounds;
    Measure(view, bounds);
    if (!(view == previousView_) || !(bounds == previousContent_) ||
        !(content->anchoredPosition() == previousPosition_)) {
        RememberFrame();
        onValueChanged.Invoke(normalizedPosition());
    }
}

} // namespace engine
