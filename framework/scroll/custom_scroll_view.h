#pragma once
// A recycling list on a scroll rectangle: head items, one blank placeholder per list entry (they
// give the content the length of the whole list), and tail items, laid out one after another in
// the direction of `scrollType`. Only one loop item per loop template exists; they sit in a
// contiguous window of placeholders that follows the scroll position (OnValueChanged), one entry
// per notification, or jumps with the navigation calls.
//
// Built once, in Start, after initEvent (whose listeners may SetTotalItemCount); initOverEvent
// follows one frame later. The scene connects the scroll rectangle's onValueChanged to
// OnValueChanged and sizes the content to the sum of its children along the axis.
//
// Files: construction here and in custom_scroll_view.cpp, recycling in
// custom_scroll_view_recycle.cpp, jumps and animated scrolls in custom_scroll_view_navigation.cpp.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/ui/scroll_rect.h"
#include "framework/scroll/custom_scroll_item.h"
#include "framework/scroll/scroll_window.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TOOLS {

class CustomScrollView;

using CustomScrollViewEvent = engine::Event<CustomScrollView*>;

class CustomScrollView : public engine::Component {
    ENGINE_COMPONENT(CustomScrollView, "TOOLS.CustomScrollView", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<CustomScrollView>& t);

    ScrollType scrollType = ScrollType::down_up;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::GameObject> blankItem;
    std::int32_t totalBlankItemCount = 1;
    CustomScrollViewEvent initEvent;
    CustomScrollViewEvent initOverEvent;
    std::vector<engine::Ref<CustomScrollItem>> headItemPrefabs;
    // Their count is the number of loop items, the window's size.
    std::vector<engine::Ref<CustomScrollItem>> loopItemPrefabs;
    std::vector<engine::Ref<CustomScrollItem>> tailItemPrefabs;

    // Counts of 0 or less are ignored. Only a call before construction (from initEvent) counts.
    void SetTotalItemCount(std::int32_t count);
    std::int32_t GetHeadItemsCount() const;
    // 0 before construction.
    std::int32_t GetBlankItemsCount() const;
    std::int32_t GetTailItemsCount() const;
    // Slot numbers run over heads, placeholders (slot head count + i is entry i; the placeholder,
    // not its loop item) and tails; null for no such slot.
    engine::RectTransform* GetItem(std::int32_t index) const;

    // Recycling: the scroll rectangle's value change, with its normalised position.
    void OnValueChanged(engine::Vec2 pos);

    // Navigation: percentages are fractions of the whole content's length (clamped to 0..1),
    // indexes slot numbers; a time of 0 or less jumps instead of scrolling. An animated scroll
    // moves the window one entry per value change and, when it ends, catches the window up with
    // the content, which a long scroll leaves behind.
    void JumpToPercentage(float per);
    void ScrollToPercentage(float per, float time);
    void JumpToIndex(std::int32_t index, float sideOffset);
    void ScrollToIndex(std::int32_t index, float time, float sideOffset);

protected:
    // Builds the list; see the class comment.
    void Start() override;

private:
    // Construction.
    bool CanBuild() const;
    void RefreshByScrollType();
    void CreateItems();
    void CreateHead();
    void CreateBlankAndLoop();
    void CreateTail();
    engine::RectTransform& AddItem(const engine::GameObject& prefab, engine::Transform& parent,
                                   const std::string& nodeName);
    float SizeAlongAxis(const engine::RectTransform& rt) const;
    engine::Routine InvokeInitOverEvent();

    // Recycling.
    void SetItem(engine::RectTransform& rt, std::int32_t newIndex);
    // Scene data binds OnValueChanged by name; its listeners carry no 2D vector, so this reads the
    // position the scroll rectangle has just announced.
    void OnScrollRectValueChanged();
    ScrollListShape Shape() const;
    ScrollSwitches Switches() const;
    ScrollWindow Window() const;
    // The loop item showing entry `index`; null when none does.
    engine::RectTransform* LoopItemAt(std::int32_t index) const;
    void ApplyMove(const WindowMove& move);

    // Navigation.
    void Jump(float per);
    void JumpRefresh(std::int32_t offsetv);
    void Scroll(float per, float time);
    // Moves the window, entry by entry, until no recycling move applies at the content's position.
    void CatchUpWindow();
    std::optional<float> SlotPercentage(std::int32_t index, float sideOffset) const;

    using LoopEntry = std::pair<engine::Ref<engine::RectTransform>, std::int32_t>;
    using RefreshEntry = std::pair<engine::Ref<engine::RectTransform>, engine::Ref<CustomScrollItem>>;

    // By entry index.
    std::vector<engine::Ref<engine::RectTransform>> blankItems;
    // Each loop item with the entry it shows, in the order they were made.
    std::vector<LoopEntry> loopItems;
    // Each loop item with its item script, in the same order.
    std::vector<RefreshEntry> refreshItems;
    // By slot number.
    std::vector<engine::Ref<engine::RectTransform>> itemIndexes;
    engine::Vec2 lastPos{};
    engine::Rect blankItemRect{};
    engine::Ref<engine::RectTransform> scrollContentRt;
    float headTotalWH = 0.0f;
    float tailTotalWH = 0.0f;
    float headAndBlankTotalWH = 0.0f;
    // Heads, placeholders and tails in creation order, while construction runs.
    std::vector<engine::Ref<engine::RectTransform>> allItem;
};

} // namespace TOOLS

ENGINE_ENUM_NAMES(TOOLS::ScrollType, {TOOLS::ScrollType::down_up, "down_up"},
                  {TOOLS::ScrollType::up_down, "up_down"}, {TOOLS::ScrollType::left_right, "left_right"},
                  {TOOLS::ScrollType::right_left, "right_left"})
