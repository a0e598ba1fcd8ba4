#include "engine/ui/layout_group.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/layout_group_element.h"

#include <algorithm>

namespace engine {
namespace {

// What a child offers when the group controls its size.
LayoutSizes OfferedSizes(const RectTransform& child, int axis) {
    LayoutSizes sizes;
    if (const auto* group = child.gameObject().GetComponent<LayoutGroup>(); group && group->enabled()) {
        sizes = group->TotalSizes(axis);
    }
    if (const auto* element = child.gameObject().GetComponent<LayoutElement>();
        element && element->enabled()) {
        const float min = axis == 0 ? element->minWidth : element->minHeight;
        const float preferred = axis == 0 ? element->preferredWidth : element->preferredHeight;
        const float flexible = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
        // A negative value means not set and leaves what the nested group offered; 0 is a real
        // setting and overrides it.
        sizes.min = min >= 0 ? min : sizes.min;
        sizes.preferred = preferred >= 0 ? preferred : sizes.preferred;
        sizes.flexible = flexible >= 0 ? flexible : sizes.flexible;
    }
    // Keeps preferred at or above the minimum (50 and 30 become 50 and 50), which the shrinking in
    // LayAlongAxis() relies on.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

// Clamps to [low, high], the low bound winning when they cross.
float ClampLowFirst(float value, float low, float high) {
    // std::clamp is undefined when the bounds cross, which happens here when a child's minimum
    // exceeds the room: the child then keeps its minimum and sticks out.
    return value < low ? low : (value > high ? high : value);
}

} // namespace

void RectOffset::Reflect(StructBuilder<RectOffset>& s) {
    s.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
    t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

void HorizontalOrVerticalLayoutGroup::Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
    t.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
}

void LayoutGroup::ApplyLayout() {
    // The passes below read the group's own rectangle without checking it for null.
    if (rectTransform() == nullptr) {
        return;
    }
    LayAlongAxis(0);
    LayAlongAxis(1);
}

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> laidOut;
    for (Transform* child : transform().children()) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        // Only the child's own active flag counts, so an inactive ancestor does not empty the
        // layout.
        if (rect == nullptr || !rect->IsAlive() || !rect->gameObject().activeSelf()) {
            continue;
        }
        const auto* element = rect->gameObject().GetComponent<LayoutElement>();
        if (element != nullptr && element->enabled() && element->ignoreLayout) {
            continue;
        }
        laidOut.push_back(rect);
    }
    return laidOut;
}

float LayoutGroup::SizeOf(const RectTransform& rect, int axis) {
    const Rect r = rect.rect();
    return axis == 0 ? r.width : r.height;
}

float LayoutGroup::OwnSize(int axis) const {
    return SizeOf(*rectTransform(), axis);
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int value = static_cast<int>(childAlignment);
    // The alignments are numbered row by row in threes, and 0, 1, 2 become 0, 0.5, 1. Value 5
    // gives 1 horizontally (5 % 3 = 2) and 0.5 vertically (5 / 3 = 1).
    return static_cast<float>(axis == 0 ? value % 3 : value / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
    const float paddingTotal = axis == 0 ? padding.horizontal() : padding.vertical();
    // Own size 200, content 100, padding 10 on both sides: the surplus is 80, and centred content
    // starts at 10 + 40 = 50. Content that is too large makes the surplus negative and moves the
    // start back by the same share.
    const float surplus = OwnSize(axis) - (requiredSpace + paddingTotal);
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::PlaceChild(RectTransform& child, int axis, float position, float size) {
    // Vertical positions count down from the top edge, so later children of a vertical stack lie
    // lower.
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                        position, size);
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
    LayoutSizes sizes;
    if (Controls(axis)) {
        sizes = OfferedSizes(child, axis);
    } else {
        // A child whose size is not controlled offers its present size as both minimum and
        // preferred, so it is never asked to shrink.
        sizes.min = sizes.preferred = SizeOf(child, axis);
    }
    if (Expands(axis)) {
        // Forced expansion gives every child at least one share of the spare room; a larger
        // flexible size keeps its larger share.
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    }
    return sizes;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::TotalSizes(int axis) const {
    // True for the axis the children are stacked on. Sizes add up along it, while across it the
    // largest child decides.
    const bool alongStack = (axis == 1) == IsVertical();
    const std::vector<RectTransform*> children = LaidOutChildren();
    LayoutSizes total;
    for (const RectTransform* child : children) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        if (alongStack) {
            total.min += sizes.min;
            total.preferred += sizes.preferred;
            total.flexible += sizes.flexible;
        } else {
            total.min = std::max(total.min, sizes.min);
            total.preferred = std::max(total.preferred, sizes.preferred);
            total.flexible = std::max(total.flexible, sizes.flexible);
        }
    }
    // Three children have two gaps. Without the check for an empty list, the unsigned size() - 1
    // would wrap round to a huge number.
    if (alongStack && !children.empty()) {
        const float gaps = spacing * static_cast<float>(children.size() - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    const float paddingTotal = axis == 0 ? padding.horizontal() : padding.vertical();
    total.min += paddingTotal;
    total.preferred += paddingTotal;
    return total;
}

void HorizontalOrVerticalLayoutGroup::LayAlongAxis(int axis) {
    const float size = OwnSize(axis);
    const bool control = Controls(axis);
    const float alignment = AlignmentOnAxis(axis);
    const std::vector<RectTransform*> children = LaidOutChildren();

    // Across the stack each child is placed on its own, without regard to its siblings.
    if ((axis == 1) != IsVertical()) {
        const float innerSize = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : children) {
            const LayoutSizes sizes = ChildSizes(*child, axis);
            // With an inner size of 80, a child that prefers 50 gets 50, and a flexible one gets
            // the full 80.
            const float space =
                ClampLowFirst(innerSize, sizes.min, sizes.flexible > 0 ? size : sizes.preferred);
            const float start = StartOffset(axis, space);
            if (control) {
                PlaceChild(*child, axis, start, space);
            } else {
                const float own = SizeOf(*child, axis);
                PlaceChild(*child, axis, start + (space - own) * alignment, own);
            }
        }
        return;
    }

    const LayoutSizes total = TotalSizes(axis);
    const float paddingTotal = axis == 0 ? padding.horizontal() : padding.vertical();
    float position = axis == 0 ? padding.left : padding.top;
    float flexibleShare = 0;
    if (const float surplus = size - total.preferred; surplus > 0) {
        if (total.flexible == 0) {
            // StartOffset() adds the padding itself, so it is taken out of the total first.
            position = StartOffset(axis, total.preferred - paddingTotal);
        } else {
            // Room of 300 for a preferred 200 and flexible sizes of 1 and 3 gives 25 per unit: the
            // children grow by 25 and 75.
            flexibleShare = surplus / total.flexible;
        }
    }
    // Short of room, children shrink from their preferred towards their least sizes.
    float towardsPreferred = 0;
    // When the totals are equal, so are each child's minimum and preferred sizes, and the factor
    // left at 0 changes nothing. The test also avoids dividing by zero.
    if (total.min != total.preferred) {
        // With a total minimum of 100, a preferred 200 and a size of 150 this is 0.5, and each
        // child ends halfway between its two sizes.
        towardsPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    }
    for (RectTransform* child : children) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        const float childSize =
            sizes.min + (sizes.preferred - sizes.min) * towardsPreferred + sizes.flexible * flexibleShare;
        if (control) {
            PlaceChild(*child, axis, position, childSize);
        } else {
            const float own = SizeOf(*child, axis);
            // The child keeps its size and is aligned inside its slot.
            PlaceChild(*child, axis, position + (childSize - own) * alignment, own);
        }
        // Moves on by the slot rather than by the child's own size, so an uncontrolled child still
        // uses up its full share.
        position += childSize + spacing;
    }
}

} // namespace engine
