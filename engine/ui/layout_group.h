#pragma once
// Layout groups place the active children of their rectangle one after another, from the top
// (vertical) or from the left (horizontal), in sibling order. A group lays its children out when
// enabled and after every frame's updates (LateUpdate, parents before children); code that needs
// the placement at once calls ApplyLayout().
//
// Along the stacking axis each child takes its size (or, when the group controls that size, the
// size it offers: layout_group_element.h); room left over goes to children by flexibility (force
// expand gives each at least 1), or when none is flexible it moves the run by the child
// alignment. Across, each child fills the inner width when controlled and expanding, and is
// otherwise aligned in it. Children that the group places get their anchors at the parent's
// top-left corner.

#include "engine/core/component.h"
#include "engine/core/serial.h"

#include <vector>

namespace engine {

class RectTransform;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    static void Reflect(StructBuilder<RectOffset>& s);
};

// What a rectangle needs along one axis: its least size, the size it would like and its share of
// left-over room.
struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

class LayoutGroup : public Component {
    ENGINE_COMPONENT(LayoutGroup, "engine.LayoutGroup", Component)
public:
    static void Reflect(TypeBuilder<LayoutGroup>& t);

    RectOffset padding{};
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now.
    void ApplyLayout();
    // What this group needs along an axis (0 horizontal, 1 vertical), padding included.
    virtual LayoutSizes TotalSizes(int axis) const = 0;

protected:
    LayoutGroup() = default;
    void OnEnable() override { ApplyLayout(); }
    void LateUpdate() override { ApplyLayout(); }

    virtual void LayAlongAxis(int axis) = 0;

    // The children that take part: active, with a rectangle, not ignoring the layout.
    std::vector<RectTransform*> LaidOutChildren() const;
    // Where the children start along an axis when they need `requiredSpace` (padding excluded).
    float StartOffset(int axis, float requiredSpace) const;
    // 0 for left / upper, 0.5 centre, 1 right / lower.
    float AlignmentOnAxis(int axis) const;
    // Puts a child at `position` from the left (axis 0) or top (axis 1) edge with `size`.
    static void PlaceChild(RectTransform& child, int axis, float position, float size);
    static float SizeOf(const RectTransform& rect, int axis);
    float OwnSize(int axis) const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(HorizontalOrVerticalLayoutGroup, "engine.HorizontalOrVerticalLayoutGroup", LayoutGroup)
public:
    static void Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

    LayoutSizes TotalSizes(int axis) const override;

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    virtual bool IsVertical() const = 0;
    void LayAlongAxis(int axis) override;

private:
    LayoutSizes ChildSizes(const RectTransform& child, int axis) const;
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(HorizontalLayoutGroup, "engine.HorizontalLayoutGroup", HorizontalOrVerticalLayoutGroup)
protected:
    bool IsVertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(VerticalLayoutGroup, "engine.VerticalLayoutGroup", HorizontalOrVerticalLayoutGroup)
protected:
    bool IsVertical() const override { return true; }
};

} // namespace engine

ENGINE_ENUM_NAMES(
    engine::TextAnchor, {engine::TextAnchor::UpperLeft, "UpperLeft"},
    {engine::TextAnchor::UpperCenter, "UpperCenter"}, {engine::TextAnchor::UpperRight, "UpperRight"},
    {engine::TextAnchor::MiddleLeft, "MiddleLeft"}, {engine::TextAnchor::MiddleCenter, "MiddleCenter"},
    {engine::TextAnchor::MiddleRight, "MiddleRight"}, {engine::TextAnchor::LowerLeft, "LowerLeft"},
    {engine::TextAnchor::LowerCenter, "LowerCenter"}, {engine::TextAnchor::LowerRight, "LowerRight"})
