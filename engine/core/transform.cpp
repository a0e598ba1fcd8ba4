#include "engine/core/transform.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>

namespace engine {

void Transform::Reflect(TypeBuilder<Transform>& t) {
    t.Field("localPosition", &Transform::localPosition_)
        .Field("localEulerAngles", &Transform::localEuler_)
        .Field("localScale", &Transform::localScale_);
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition3D)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

void Transform::DetachFromParent() {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
        throw std::invalid_argument("a transform cannot become a child of itself or of its descendant");
    }
    const Vec3 worldPosition = position();
    const Vec3 worldScale = lossyScale();
    const float worldZ = worldRotationZ();
    const bool wasActive = gameObject().activeInHierarchy();

    const bool wasRoot = parent_ == nullptr;
    DetachFromParent();
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
        if (wasRoot) {
            gameObject().LeaveRoots();
        }
    } else {
        gameObject().JoinRoots();
    }
    World::Get().HierarchyChanged();
    if (worldPositionStays) {
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        const float parentZ = parent_ ? parent_->worldRotationZ() : 0.0f;
        localEuler_.z = worldZ - parentZ;
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
        SetPosition(worldPosition);
    }
    gameObject().OnHierarchyChanged(wasActive);
}

std::size_t Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        return gameObject().RootIndex();
    }
    const auto& siblings = parent_->children_;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (parent_ == nullptr) {
        gameObject().SetRootIndex(index);
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
    World::Get().HierarchyChanged();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<std::size_t>(-1));
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Transform& Transform::root() {
    Transform* node = this;
    while (node->parent_ != nullptr) {
        node = node->parent_;
    }
    return *node;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* node = this; node != nullptr; node = node->parent_) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty()) {
            continue;
        }
        const Transform* next = nullptr;
        for (const Transform* child : node->children_) {
            if (child->IsAlive() && child->gameObject().Name() == segment) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        node = next;
    }
    return node == this ? nullptr : const_cast<Transform*>(node);
}

namespace {

std::uint64_t& PlacementEpoch() {
    static std::uint64_t epoch = 1;
    return epoch;
}

// Word by word (the browser's C++ library has no std::bit_cast); the copies compile to plain loads.
template <std::size_t N> bool SameBits(const std::array<float, N>& a, const std::array<float, N>& b) {
    for (std::size_t i = 0; i < N; ++i) {
        std::uint32_t x = 0;
        std::uint32_t y = 0;
        std::memcpy(&x, &a[i], sizeof x);
        std::memcpy(&y, &b[i], sizeof y);
        if (x != y) {
            return false;
        }
    }
    return true;
}

std::uint64_t NextPlacementStamp() {
    static std::uint64_t stamp = 0;
    return ++stamp;
}

} // namespace

void Transform::ForgetPlacements() {
    ++PlacementEpoch();
}

Transform::PlacementInputs Transform::ReadPlacementInputs() const {
    return {localPosition_.x, localPosition_.y, localPosition_.z, localEuler_.x, localEuler_.y,
            localEuler_.z,    localScale_.x,    localScale_.y,    localScale_.z};
}

Affine3 Transform::LocalMatrixIn(const Rect&, Rect& ownRect) const {
    ownRect = {};
    return Affine3::Compose(localPosition_, localEuler_, localScale_);
}

const Transform::Placement& Transform::Placed() const {
    const Placement* up = parent_ != nullptr ? &parent_->Placed() : nullptr;
    const std::uint64_t parentStamp = up != nullptr ? up->stamp : 0;
    const PlacementInputs inputs = ReadPlacementInputs();
    // Bit for bit: a value that only compares equal (0 and -0) may still place differently.
    if (placement_.stamp != 0 && placement_.epoch == PlacementEpoch() && placement_.parent == parent_ &&
        placement_.parentStamp == parentStamp && SameBits(placement_.inputs, inputs)) {
        return placement_;
    }
    const Affine3 local = LocalMatrixIn(up != nullptr ? up->rect : Rect{}, placement_.rect);
    placement_.world = up != nullptr ? up->world * local : local;
    placement_.inputs = inputs;
    placement_.parent = parent_;
    placement_.parentStamp = parentStamp;
    placement_.epoch = PlacementEpoch();
    placement_.stamp = NextPlacementStamp();
    return placement_;
}

void Transform::SetPosition(Vec3 world) {
    SetLocalPosition(parent_ ? parent_->WorldToLocal().Point(world) : world);
}

Vec3 Transform::lossyScale() const {
    Vec3 scale = localScale_;
    for (const Transform* node = parent_; node != nullptr; node = node->parent_) {
        scale = {scale.x * node->localScale_.x, scale.y * node->localScale_.y, scale.z * node->localScale_.z};
    }
    return scale;
}

float Transform::worldRotationZ() const {
    float z = 0.0f;
    for (const Transform* node = this; node != nullptr; node = node->parent_) {
        z += node->localEuler_.z;
    }
    return z;
}

Rect RectTransform::ParentRect() const {
    if (auto* parentRect = dynamic_cast<const RectTransform*>(parent())) {
        return parentRect->rect();
    }
    return {};
}

Rect RectTransform::rect() const {
    return RectIn(ParentRect());
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    const float width = parentRect.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    const float height = parentRect.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return {-pivot.x * width, -pivot.y * height, width, height};
}

// The reference point of the anchored position: the point between the anchors that the pivot
// picks, in the parent's space.
static Vec2 AnchorReference(const RectTransform& rt, const Rect& p) {
    return {p.x + p.width * (rt.anchorMin.x + (rt.anchorMax.x - rt.anchorMin.x) * rt.pivot.x),
            p.y + p.height * (rt.anchorMin.y + (rt.anchorMax.y - rt.anchorMin.y) * rt.pivot.y)};
}

Vec3 RectTransform::localPosition() const {
    return LocalPositionIn(ParentRect());
}

Vec3 RectTransform::LocalPositionIn(const Rect& parentRect) const {
    const Vec2 reference = AnchorReference(*this, parentRect);
    return {reference.x + anchoredPosition3D.x, reference.y + anchoredPosition3D.y, anchoredPosition3D.z};
}

Transform::PlacementInputs RectTransform::ReadPlacementInputs() const {
    const Vec3 euler = localEulerAngles();
    const Vec3 scale = localScale();
    return {euler.x,
            euler.y,
            euler.z,
            scale.x,
            scale.y,
            scale.z,
            anchorMin.x,
            anchorMin.y,
            anchorMax.x,
            anchorMax.y,
            pivot.x,
            pivot.y,
            anchoredPosition3D.x,
            anchoredPosition3D.y,
            anchoredPosition3D.z,
            sizeDelta.x,
            sizeDelta.y};
}

Affine3 RectTransform::LocalMatrixIn(const Rect& parentRect, Rect& ownRect) const {
    ownRect = RectIn(parentRect);
    return Affine3::Compose(LocalPositionIn(parentRect), localEulerAngles(), localScale());
}

void RectTransform::SetLocalPosition(Vec3 position) {
    const Vec2 reference = AnchorReference(*this, ParentRect());
    anchoredPosition3D = {position.x - reference.x, position.y - reference.y, position.z};
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    if (horizontal) {
        anchorMin.x = anchorMax.x = anchor;
        sizeDelta.x = size;
        anchoredPosition3D.x = fromEnd ? -inset - size * (1.0f - pivot.x) : inset + size * pivot.x;
    } else {
        anchorMin.y = anchorMax.y = anchor;
        sizeDelta.y = size;
        anchoredPosition3D.y = fromEnd ? -inset - size * (1.0f - pivot.y) : inset + size * pivot.y;
    }
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect p = ParentRect();
    if (axis == Axis::Horizontal) {
        sizeDelta.x = size - p.width * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = size - p.height * (anchorMax.y - anchorMin.y);
    }
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Affine3 m = LocalToWorld();
    return {m.Point({r.x, r.y, 0}), m.Point({r.x, r.YMax(), 0}), m.Point({r.XMax(), r.YMax(), 0}),
            m.Point({r.XMax(), r.y, 0})};
}

} // namespace engine
