// Navigation: jumps set the content's position and shift the window of loop items at once by
// the entries the jump is estimated to cover; animated scrolls tween the content and leave the
// window to recycling (the rules are in scroll_window_jump.h).

#include "framework/scroll/custom_scroll_view.h"

#include "framework/scroll/scroll_window_jump.h"
#include "platform/tween/tween.h"

namespace TOOLS {

void CustomScrollView::JumpToPercentage(float per) {
    Jump(ClampFraction(per));
}

void CustomScrollView::ScrollToPercentage(float per, float time) {
    const float p = ClampFraction(per);
    if (time > 0.0f) {
        Scroll(p, time);
    } else {
        Jump(p);
    }
}

void CustomScrollView::JumpToIndex(std::int32_t index, float sideOffset) {
    if (const std::optional<float> per = SlotPercentage(index, sideOffset)) {
        JumpToPercentage(*per);
    }
}

void CustomScrollView::ScrollToIndex(std::int32_t index, float time, float sideOffset) {
    if (const std::optional<float> per = SlotPercentage(index, sideOffset)) {
        ScrollToPercentage(*per, time);
    }
}

std::optional<float> CustomScrollView::SlotPercentage(std::int32_t index, float sideOffset) const {
    const engine::RectTransform* slot = GetItem(index);
    if (slot == nullptr) {
        return std::nullopt;
    }
    return SlotFraction(Shape(), Switches(), slot->localPosition().XY(), slot->rect(), sideOffset);
}

void CustomScrollView::Jump(float per) {
    engine::RectTransform* content = scrollContentRt.Lock();
    if (content == nullptr) {
        return; // not built
    }
    const ScrollListShape shape = Shape();
    const ScrollSwitches switches = Switches();
    if (const std::optional<engine::Vec2> position =
            JumpContentPosition(shape, switches, content->anchoredPosition(), per)) {
        content->SetAnchoredPosition(*position);
    }
    JumpRefresh(JumpSteps(shape, switches, lastPos, per));
}

void CustomScrollView::JumpRefresh(std::int32_t offsetv) {
    for (const WindowMove& move : JumpRefreshMoves(Shape(), Window(), offsetv)) {
        ApplyMove(move);
    }
}

void CustomScrollView::Scroll(float per, float time) {
    engine::RectTransform* content = scrollContentRt.Lock();
    if (content == nullptr) {
        return;
    }
    const float target = ContentTarget(Shape(), per);
    const ScrollSwitches switches = Switches();
    const engine::Vec3 local = content->localPosition();
    const engine::Vec2 anchored = content->anchoredPosition();
    // Local and anchored positions differ by a constant, so the tween ends with the anchored
    // position at the target.
    platform::tween::Tween tween;
    if (switches.vertical) {
        tween = platform::tween::DOLocalMoveY(*content, local.y + (target - anchored.y), time);
    } else if (switches.horizontal) {
        tween = platform::tween::DOLocalMoveX(*content, local.x + (target - anchored.x), time);
    } else {
        return;
    }
    // One entry per value change cannot keep up with a long scroll; without this the list would
    // show empty placeholders where it stops.
    tween.OnComplete([self = engine::Ref<CustomScrollView>(*this)] {
        if (CustomScrollView* view = self.Lock()) {
            view->CatchUpWindow();
        }
    });
}

void CustomScrollView::CatchUpWindow() {
    const engine::RectTransform* content = scrollContentRt.Lock();
    if (content == nullptr) {
        return;
    }
    const ScrollListShape shape = Shape();
    const engine::Vec2 anchored = content->anchoredPosition();
    const float p = Switches().vertical ? anchored.y : anchored.x;
    // The two directions' thresholds do not overlap, so at most one of the loops moves anything.
    for (const ScrollDirection direction : {ScrollDirection::forward, ScrollDirection::backward}) {
        while (const std::optional<WindowMove> move = RecycleMove(shape, Window(), direction, p)) {
            const std::int32_t first = Window().first;
            ApplyMove(*move);
            if (Window().first == first) {
                break; // a loop item or placeholder destroyed by someone else blocks the way
            }
        }
    }
}

} // namespace TOOLS
