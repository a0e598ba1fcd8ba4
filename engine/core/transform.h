#pragma once
// Placement in the hierarchy: parent, children in sibling order, local position, Euler rotation
// (degrees) and scale. RectTransform adds the rectangle of user-interface elements: its local
// position follows from its anchors inside the parent's rectangle and its anchored position.

#include "engine/core/component.h"
#include "engine/core/math.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Transform : public Component {
    ENGINE_COMPONENT(Transform, "engine.Transform", Component)
public:
    Transform() = default;
    static void Reflect(TypeBuilder<Transform>& t);

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world placement; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform& GetChild(std::size_t index) const { return *children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;

    // A direct child by name, or a path of names "a/b/c" below this node; null if none.
    Transform* Find(std::string_view path) const;

    virtual Vec3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vec3 position) { localPosition_ = position; }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 euler) { localEuler_ = euler; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale) { localScale_ = scale; }

    Vec3 position() const { return LocalToWorld().Translation(); }
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;
    float worldRotationZ() const;

    Affine3 LocalMatrix() const { return Affine3::Compose(localPosition(), localEuler_, localScale_); }
    // Kept from the last time it was asked while neither this node's placement nor any parent's
    // changed (see Placement).
    Affine3 LocalToWorld() const { return Placed().world; }
    Affine3 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Point(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().Point(world); }

    // Every kept world placement is made again when next asked: for tests that compare kept
    // placements with fresh ones.
    static void ForgetPlacements();

protected:
    // What a node's world placement is made from besides its parent's, as bits: placements are
    // kept while these are the same. Their fields are written directly (RectTransform's are
    // public), so they are compared rather than tracked.
    using PlacementInputs = std::array<float, 17>;
    virtual PlacementInputs ReadPlacementInputs() const;
    // The local matrix and the node's own rectangle (empty without one), given the parent's.
    virtual Affine3 LocalMatrixIn(const Rect& parentRect, Rect& ownRect) const;

private:
    friend class GameObject;
    friend class World;
    friend class SceneBuilder;
    void DetachFromParent();

    struct Placement {
        PlacementInputs inputs{};
        const Transform* parent = nullptr;
        // Unique for the run among all placements made; 0: none made yet.
        std::uint64_t stamp = 0;
        std::uint64_t parentStamp = 0;
        std::uint64_t epoch = 0;
        Affine3 world{};
        Rect rect{};
    };
    const Placement& Placed() const;
    mutable Placement placement_;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
};

class RectTransform : public Transform {
    ENGINE_COMPONENT(RectTransform, "engine.RectTransform", Transform)
public:
    RectTransform() = default;
    static void Reflect(TypeBuilder<RectTransform>& t);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec3 anchoredPosition3D{};
    Vec2 sizeDelta{100.0f, 100.0f};

    Vec2 anchoredPosition() const { return anchoredPosition3D.XY(); }
    void SetAnchoredPosition(Vec2 p) { anchoredPosition3D = {p.x, p.y, anchoredPosition3D.z}; }

    // The rectangle in this node's own space (pivot at the origin).
    Rect rect() const;
    // The rectangle of the parent, in the parent's space (zero size at its origin when the parent
    // has no rectangle).
    Rect ParentRect() const;

    Vec3 localPosition() const override;
    void SetLocalPosition(Vec3 position) override;

    // Sets position and size from an edge of the parent's rectangle, as anchors would.
    enum class Edge { Left, Right, Top, Bottom };
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    enum class Axis { Horizontal, Vertical };
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // World-space corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetWorldCorners() const;

protected:
    PlacementInputs ReadPlacementInputs() const override;
    Affine3 LocalMatrixIn(const Rect& parentRect, Rect& ownRect) const override;

private:
    Rect RectIn(const Rect& parentRect) const;
    Vec3 LocalPositionIn(const Rect& parentRect) const;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::RectTransform::Edge, {engine::RectTransform::Edge::Left, "Left"},
                  {engine::RectTransform::Edge::Right, "Right"}, {engine::RectTransform::Edge::Top, "Top"},
                  {engine::RectTransform::Edge::Bottom, "Bottom"})
