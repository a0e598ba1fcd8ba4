// Recycling: each value change of the scroll rectangle moves at most one loop item from one end of
// its window of placeholders to the other (the rules are in scroll_window.h).

#include "framework/scroll/custom_scroll_view.h"

#include <algorithm>

namespace TOOLS {

void CustomScrollView::OnValueChanged(engine::Vec2 pos) {
    const engine::RectTransform* content = scrollContentRt.Lock();
    const engine::Vec2 contentPosition = content != nullptr ? content->anchoredPosition() : engine::Vec2{};
    const RecycleStep step = OnValueChangedStep(Shape(), Switches(), Window(), pos, lastPos, contentPosition);
    if (step.move) {
        ApplyMove(*step.move);
    }
    // Stored only after the step has compared pos with the previous value; storing first would
    // make each direction come out as none.
    if (step.storesLastPos) {
        lastPos = pos;
    }
}

void CustomScrollView::OnScrollRectValueChanged() {
    if (const engine::ScrollRect* rect = scrollRect.Lock()) {
        OnValueChanged(rect->normalizedPosition());
    }
}

// Moves the item under the placeholder of entry newIndex, records the new entry, then refreshes
// its script. The record comes first so that Window() and LoopItemAt() already agree with what the
// script is told to show.
void CustomScrollView::SetItem(engine::RectTransform& rt, std::int32_t newIndex) {
    engine::RectTransform* placeholder = blankItems.at(static_cast<std::size_t>(newIndex)).Lock();
    // The entry in loopItems stays as it was too, so Window() is unchanged, which is how
    // CatchUpWindow notices a blocked move and stops.
    if (placeholder == nullptr) {
        return; // destroyed by someone else: the item stays where it is
    }
    rt.SetParent(placeholder, true);
    rt.SetLocalPosition({0.0f, 0.0f, 0.0f});
    const engine::Ref<engine::RectTransform> key(rt);
    for (LoopEntry& entry : loopItems) {
        if (entry.first == key) {
            entry.second = newIndex;
        }
    }
    for (const RefreshEntry& entry : refreshItems) {
        if (CustomScrollItem* script = entry.second.Lock(); script != nullptr && entry.first == key) {
            script->RefreshItem(newIndex);
        }
    }
}

void CustomScrollView::ApplyMove(const WindowMove& move) {
    if (engine::RectTransform* item = LoopItemAt(move.from)) {
        SetItem(*item, move.to);
    }
}

engine::RectTransform* CustomScrollView::LoopItemAt(std::int32_t index) const {
    const auto it = std::find_if(loopItems.begin(), loopItems.end(),
                                 [index](const LoopEntry& entry) { return entry.second == index; });
    return it == loopItems.end() ? nullptr : it->first.Lock();
}

// The placeholder length follows the scroll rectangle's switches, while the summed totals followed
// scrollType during the build, so both must name the same axis.
ScrollListShape CustomScrollView::Shape() const {
    const bool vertical = Switches().vertical;
    return {.type = scrollType,
            .lengths = {.head = headTotalWH,
                        .headAndBlank = headAndBlankTotalWH,
                        .tail = tailTotalWH,
                        .blank = vertical ? blankItemRect.height : blankItemRect.width},
            .placeholderCount = GetBlankItemsCount(),
            .loopTemplateCount = static_cast<std::int32_t>(loopItemPrefabs.size())};
}

ScrollSwitches CustomScrollView::Switches() const {
    const engine::ScrollRect* rect = scrollRect.Lock();
    // With both switches off no axis is found, so a value change moves nothing.
    if (rect == nullptr) {
        return {};
    }
    return {.horizontal = rect->horizontal, .vertical = rect->vertical};
}

ScrollWindow CustomScrollView::Window() const {
    if (loopItems.empty()) {
        return {};
    }
    // loopItems stays in creation order, so the first entry has to be searched for: after a move
    // from 0 to 3, three items hold 3, 1 and 2, and the window is first 1, count 3.
    const auto lowest =
        std::min_element(loopItems.begin(), loopItems.end(),
                         [](const LoopEntry& a, const LoopEntry& b) { return a.second < b.second; });
    return {.first = lowest->second, .count = static_cast<std::int32_t>(loopItems.size())};
}

} // namespace TOOLS
