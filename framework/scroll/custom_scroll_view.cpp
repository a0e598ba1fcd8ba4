#include "framework/scroll/custom_scroll_view.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_data.h"
#include "engine/ui/layout_group.h"
#include "framework/adapt/rect_transform_extend.h"
#include "framework/scroll/scroll_window_layout.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace TOOLS {
namespace {

engine::TextAnchor ToTextAnchor(ScrollChildAlignment alignment) {
    switch (alignment) {
    case ScrollChildAlignment::lower_center:
        return engine::TextAnchor::LowerCenter;
    case ScrollChildAlignment::upper_center:
        return engine::TextAnchor::UpperCenter;
    case ScrollChildAlignment::middle_left:
        return engine::TextAnchor::MiddleLeft;
    case ScrollChildAlignment::middle_right:
        return engine::TextAnchor::MiddleRight;
    }
    return engine::TextAnchor::UpperLeft;
}

bool IsRectTemplate(const engine::Ref<CustomScrollItem>& prefab) {
    return prefab && prefab->gameObject().rectTransform() != nullptr;
}

// Whether a copy of `tree` holds a copy of `node`: `node` is `tree` or lies inside it.
bool Holds(const engine::GameObject& tree, const engine::Transform& node) {
    for (const engine::Transform* at = &node; at != nullptr; at = at->parent()) {
        if (at == &tree.transform()) {
            return true;
        }
    }
    return false;
}

} // namespace

void CustomScrollView::Reflect(engine::TypeBuilder<CustomScrollView>& t) {
    t.Field("scrollType", &CustomScrollView::scrollType)
        .Field("scrollRect", &CustomScrollView::scrollRect)
        .Field("blankItem", &CustomScrollView::blankItem)
        .Field("totalBlankItemCount", &CustomScrollView::totalBlankItemCount)
        .Field("initEvent", &CustomScrollView::initEvent)
        .Field("initOverEvent", &CustomScrollView::initOverEvent)
        .Field("headItemPrefabs", &CustomScrollView::headItemPrefabs)
        .Field("loopItemPrefabs", &CustomScrollView::loopItemPrefabs)
        .Field("tailItemPrefabs", &CustomScrollView::tailItemPrefabs)
        .Method("SetTotalItemCount", &CustomScrollView::SetTotalItemCount)
        .Method("OnValueChanged", &CustomScrollView::OnScrollRectValueChanged)
        .Method("JumpToPercentage", &CustomScrollView::JumpToPercentage);
}

void CustomScrollView::SetTotalItemCount(std::int32_t count) {
    if (count > 0) {
        totalBlankItemCount = count;
    }
}

std::int32_t CustomScrollView::GetHeadItemsCount() const {
    return static_cast<std::int32_t>(headItemPrefabs.size());
}

// Counts the placeholders made, not totalBlankItemCount, so a SetTotalItemCount after the build
// changes neither this nor the limits that Shape() hands to recycling.
std::int32_t CustomScrollView::GetBlankItemsCount() const {
    return static_cast<std::int32_t>(blankItems.size());
}

std::int32_t CustomScrollView::GetTailItemsCount() const {
    return static_cast<std::int32_t>(tailItemPrefabs.size());
}

engine::RectTransform* CustomScrollView::GetItem(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= itemIndexes.size()) {
        return nullptr;
    }
    return itemIndexes[static_cast<std::size_t>(index)].Lock();
}

void CustomScrollView::Start() {
    initEvent.Invoke(this);
    // Every loop item needs a placeholder of its own to start in: with 3 templates and a count of
    // 2, CreateBlankAndLoop would read blankItems[2], which does not exist. Signed 64-bit operands
    // keep a negative count from turning into a huge unsigned one in the comparison.
    if (std::int64_t{totalBlankItemCount} < static_cast<std::int64_t>(loopItemPrefabs.size())) {
        engine::Log::Warning("自定义列表: 列表空白节点总数 < 循环节点数!");
        return;
    }
    if (!CanBuild()) {
        return;
    }
    scrollContentRt = scrollRect->content;
    // The template's rectangle stands for every placeholder: the recycling thresholds multiply its
    // length by a number of placeholders instead of measuring each copy.
    blankItemRect = blankItem->rectTransform()->rect();
    RefreshByScrollType();
    CreateItems();
}

bool CustomScrollView::CanBuild() const {
    const auto fail = [this](const char* what) {
        engine::Log::Error("CustomScrollView \"" + gameObject().Name() + "\": " + what);
        return false;
    };
    if (!scrollRect || !scrollRect->content || scrollRect->rectTransform() == nullptr) {
        return fail("no scroll rectangle with a content");
    }
    if (!blankItem || blankItem->rectTransform() == nullptr) {
        return fail("no blank item with a rectangle");
    }
    // A template that holds this list or its content copies them into the content with every item:
    // each copy of the list builds itself again, and each copy of the content holds the items made
    // so far, so the scene would grow without end.
    const auto holdsTheList = [this](const engine::GameObject& tree) {
        return Holds(tree, transform()) || Holds(tree, *scrollRect->content);
    };
    if (holdsTheList(*blankItem)) {
        return fail("the blank item holds the list itself");
    }
    for (const auto* list : {&headItemPrefabs, &loopItemPrefabs, &tailItemPrefabs}) {
        for (const engine::Ref<CustomScrollItem>& prefab : *list) {
            if (!IsRectTemplate(prefab)) {
                return fail("an item template is missing or has no rectangle");
            }
            if (holdsTheList(prefab->gameObject())) {
                return fail("an item template holds the list itself");
            }
        }
    }
    return true;
}

void CustomScrollView::RefreshByScrollType() {
    engine::RectTransform& view = *scrollRect->rectTransform();
    engine::RectTransform& content = *scrollContentRt;
    // Without a layout for the scroll type, the switches, pivots and anchors stay as they were and
    // no layout group is added.
    if (const std::optional<ScrollLayout> layout = ScrollLayoutFor(scrollType)) {
        scrollRect->horizontal = layout->switches.horizontal;
        scrollRect->vertical = layout->switches.vertical;
        RectTransformExtend::SetPivot(content, layout->pivot);
        RectTransformExtend::SetPivot(view, layout->pivot);
        RectTransformExtend::SetAnchors(content, layout->contentAnchors);
        engine::GameObject& contentObject = content.gameObject();
        engine::HorizontalOrVerticalLayoutGroup& group =
            layout->verticalLayoutGroup ? static_cast<engine::HorizontalOrVerticalLayoutGroup&>(
                                              contentObject.AddComponent<engine::VerticalLayoutGroup>())
                                        : contentObject.AddComponent<engine::HorizontalLayoutGroup>();
        // Items keep their own sizes: the head, placeholder and tail totals are summed from their
        // rectangles and must match what the group lays out.
        group.childControlWidth = false;
        group.childControlHeight = false;
        group.childAlignment = ToTextAnchor(layout->childAlignment);
    }
    // Position 0 is where the list begins; the recycling thresholds count from it, towards
    // positive or negative values by scroll type.
    RectTransformExtend::SetAnchoredPosition(content, 0.0f, 0.0f);
}

void CustomScrollView::CreateItems() {
    allItem.clear();
    itemIndexes.clear();
    CreateHead();
    CreateBlankAndLoop();
    CreateTail();
    const std::optional<ScrollLayout> layout = ScrollLayoutFor(scrollType);
    const std::size_t count = allItem.size();
    if (layout && layout->reverseSiblings) {
        for (std::size_t i = 0; i < count; ++i) {
            // With 5 slots, slot 0 goes to sibling 4 and slot 4 to sibling 0. Only the sibling
            // order flips; slot numbers still start at the first head.
            allItem[i]->SetSiblingIndex(count - 1 - i);
        }
    }
    itemIndexes = std::move(allItem);
    allItem.clear();
    // Second refresh of each loop item, after the one in CreateBlankAndLoop: itemIndexes is filled
    // by now, so a script may look up slots with GetItem. Items enter refreshItems and loopItems
    // in pairs, which is why the search result is used without a test for end.
    for (const RefreshEntry& entry : refreshItems) {
        const auto loop = std::find_if(loopItems.begin(), loopItems.end(),
                                       [&](const LoopEntry& e) { return e.first == entry.first; });
        entry.second->RefreshItem(loop->second);
    }
    if (layout) {
        // The first value change is compared with this to tell its direction.
        lastPos = layout->startPosition;
    }
    StartRoutine(InvokeInitOverEvent());
}

void CustomScrollView::CreateHead() {
    for (std::size_t i = 0; i < headItemPrefabs.size(); ++i) {
        engine::RectTransform& item =
            AddItem(headItemPrefabs[i]->gameObject(), *scrollContentRt, "head_" + std::to_string(i));
        headTotalWH += SizeAlongAxis(item);
        allItem.emplace_back(item);
    }
}

void CustomScrollView::CreateBlankAndLoop() {
    // Continues from the head total, so CreateHead must have run.
    headAndBlankTotalWH = headTotalWH;
    blankItems.reserve(static_cast<std::size_t>(std::max(totalBlankItemCount, 0)));
    for (std::int32_t i = 0; i < totalBlankItemCount; ++i) {
        engine::RectTransform& placeholder = AddItem(*blankItem, *scrollContentRt, std::to_string(i));
        blankItems.emplace_back(placeholder);
        allItem.emplace_back(placeholder);
        headAndBlankTotalWH += SizeAlongAxis(placeholder);
    }
    for (std::size_t i = 0; i < loopItemPrefabs.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        // Item i starts in placeholder i, so the window opens on entries 0 to n - 1. Loop items
        // hang below placeholders, not directly below the content, and take no slot number.
        engine::RectTransform& item =
            AddItem(loopItemPrefabs[i]->gameObject(), *blankItems[i], "loop_" + std::to_string(i));
        loopItems.emplace_back(item, index);
        // The copy of a CustomScrollItem template carries one of its own.
        CustomScrollItem& script = *item.gameObject().GetComponent<CustomScrollItem>();
        refreshItems.emplace_back(item, script);
        script.RefreshItem(index);
    }
}

void CustomScrollView::CreateTail() {
    for (std::size_t i = 0; i < tailItemPrefabs.size(); ++i) {
        engine::RectTransform& item =
            AddItem(tailItemPrefabs[i]->gameObject(), *scrollContentRt, "tail_" + std::to_string(i));
        tailTotalWH += SizeAlongAxis(item);
        allItem.emplace_back(item);
    }
}

engine::RectTransform& CustomScrollView::AddItem(const engine::GameObject& prefab, engine::Transform& parent,
                                                 const std::string& nodeName) {
    engine::GameObject& item = engine::Instantiate(prefab);
    item.SetName(nodeName);
    engine::Transform& transform = item.transform();
    transform.SetParent(&parent, true);
    transform.SetLocalScale({1.0f, 1.0f, 1.0f});
    const engine::Vec3 world = transform.position();
    transform.SetPosition({world.x, world.y, 0.0f});
    item.SetActive(true);
    // CanBuild has made sure that each template has a rectangle, so its copy has one too.
    return *item.rectTransform();
}

// A 100 by 40 item adds 40 to a vertical list's totals and 100 to a horizontal one's.
float CustomScrollView::SizeAlongAxis(const engine::RectTransform& rt) const {
    const engine::Rect rect = rt.rect();
    const bool vertical = scrollType == ScrollType::down_up || scrollType == ScrollType::up_down;
    return vertical ? rect.height : rect.width;
}

engine::Routine CustomScrollView::InvokeInitOverEvent() {
    co_await engine::NextFrame{};
    initOverEvent.Invoke(this);
}

} // namespace TOOLS
