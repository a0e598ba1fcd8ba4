#include "support/world_fixture.h"

#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_group_element.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A child's place inside its parent: insets from the parent's left and top edges, and its size.
struct Placement {
    float left, top, width, height;
    bool operator==(const Placement&) const = default;
};

// GoogleTest finds this by its name and prints readable numbers when a comparison fails.
void PrintTo(const Placement& p, std::ostream* os) {
    *os << "{left " << p.left << ", top " << p.top << ", " << p.width << " x " << p.height << "}";
}

// Local y grows upwards, so the top inset is the parent's upper edge minus the child's. With
// centred pivots, a 50 x 40 child at (-65, 125) in a 200 x 300 parent has left -65 - 25 + 100 = 10
// and top 150 - (125 + 20) = 5.
Placement PlacementOf(const RectTransform& child) {
    const Rect parent = child.ParentRect();
    const Rect own = child.rect();
    const Vec3 at = child.localPosition();
    return {at.x + own.x - parent.x, parent.YMax() - (at.y + own.YMax()), own.width, own.height};
}

class LayoutGroupTest : public testing_support::WorldTest {
protected:
    RectTransform& MakeRect(const std::string& name, Vec2 size, Transform* parent = nullptr) {
        GameObject& object = GameObject::Create(name, GameObject::Kind::Rect);
        if (parent != nullptr) {
            object.transform().SetParent(parent, false);
        }
        RectTransform& rect = *object.rectTransform();
        rect.sizeDelta = size;
        return rect;
    }
    // A 200 x 300 parent with children of 50 x 40 and 80 x 60, and an inactive one between them. The
    // parent starts inactive, so the group lays out first when the test activates it.
    template <class Group> Group& MakeGroup() {
        RectTransform& parent = MakeRect("group", {200, 300});
        parent.gameObject().SetActive(false);
        first = &MakeRect("first", {50, 40}, &parent);
        // Takes no part in the layout: the expected positions leave neither a cell nor a gap for
        // it.
        MakeRect("hidden", {30, 30}, &parent).gameObject().SetActive(false);
        second = &MakeRect("second", {80, 60}, &parent);
        auto& group = parent.gameObject().AddComponent<Group>();
        group.padding = {.left = 10, .right = 10, .top = 5, .bottom = 5};
        group.spacing = 4;
        return group;
    }
    // Set by MakeGroup. They point at objects of the current world, so they are stale after a
    // World reset until MakeGroup runs again.
    RectTransform* first = nullptr;
    RectTransform* second = nullptr;
};

// One row of settings with the expected places; `control` and `expand` apply to both width and
// height.
struct GroupCase {
    const char* name;
    TextAnchor alignment;
    bool control;
    bool expand;
    Placement first;
    Placement second;
};

// Padding leaves 180 x 290, and the children with their gap are 40 + 4 + 60 = 104 high. Lower
// right therefore starts at 300 - 5 - 104 = 191, and centred at 5 + (290 - 104) / 2 = 98.
// Expanding gives each cell half of the spare 186, so the second starts at 5 + 40 + 93 + 4 = 142.
// Controlled children get (290 - 4) / 2 = 143 each.
TEST_F(LayoutGroupTest, VerticalGroupPlacesActiveChildrenByItsSettings) {
    const GroupCase cases[] = {
        {"own sizes, upper left", TextAnchor::UpperLeft, false, false, {10, 5, 50, 40}, {10, 49, 80, 60}},
        {"own sizes, lower right",
         TextAnchor::LowerRight,
         false,
         false,
         {140, 191, 50, 40},
         {110, 235, 80, 60}},
        {"own sizes, centred", TextAnchor::MiddleCenter, false, false, {75, 98, 50, 40}, {60, 142, 80, 60}},
        // Expanding without control spreads the cells but keeps the children's sizes.
        {"own sizes, expanded", TextAnchor::UpperLeft, false, true, {10, 5, 50, 40}, {10, 142, 80, 60}},
        // Controlled children with nothing to offer share all the room.
        {"controlled, expanded", TextAnchor::UpperLeft, true, true, {10, 5, 180, 143}, {10, 152, 180, 143}},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the last case's objects, so each case starts with a fresh group.
        World::Get().Reset();
        auto& group = MakeGroup<VerticalLayoutGroup>();
        group.childAlignment = c.alignment;
        group.childControlWidth = group.childControlHeight = c.control;
        group.childForceExpandWidth = group.childForceExpandHeight = c.expand;
        group.gameObject().SetActive(true);
        EXPECT_EQ(PlacementOf(*first), c.first);
        EXPECT_EQ(PlacementOf(*second), c.second);
    }
}

// Along the row, the second child starts at 10 + 50 + 4 = 64. Across it, each child is centred by
// its own height: 5 + (290 - 40) / 2 = 130 and 5 + (290 - 60) / 2 = 120.
TEST_F(LayoutGroupTest, HorizontalGroupStacksFromTheLeft) {
    auto& group = MakeGroup<HorizontalLayoutGroup>();
    group.childAlignment = TextAnchor::MiddleLeft;
    group.childControlWidth = group.childControlHeight = false;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    group.gameObject().SetActive(true);
    EXPECT_EQ(PlacementOf(*first), (Placement{10, 130, 50, 40}));
    EXPECT_EQ(PlacementOf(*second), (Placement{64, 120, 80, 60}));
}

TEST_F(LayoutGroupTest, ControlledChildrenTakeTheSizesTheyOfferIncludingNestedGroups) {
    auto& group = MakeGroup<VerticalLayoutGroup>();
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    auto& element = first->gameObject().AddComponent<LayoutElement>();
    element.preferredWidth = 70;
    element.preferredHeight = 30;
    // The second child holds a group of its own with two rows of 20, 2 apart, below a margin of 1.
    auto& inner = second->gameObject().AddComponent<VerticalLayoutGroup>();
    inner.padding.top = 1;
    inner.spacing = 2;
    inner.childForceExpandWidth = inner.childForceExpandHeight = false;
    for (const char* name : {"row0", "row1"}) {
        auto& row = MakeRect(name, {10, 10}, second).gameObject().AddComponent<LayoutElement>();
        row.preferredHeight = 20;
    }
    group.gameObject().SetActive(true);
    EXPECT_EQ(PlacementOf(*first), (Placement{10, 5, 70, 30}));
    // The top is 5 + 30 + 4 = 39, and the height is what the inner group offers: 1 + 20 + 2 + 20 =
    // 43. The rows offer no preferred width, so the width is 0.
    EXPECT_EQ(PlacementOf(*second), (Placement{10, 39, 0, 43}));

    element.ignoreLayout = true;
    // A size the layout would not give, to show that the ignored child keeps its own.
    first->sizeDelta = {1, 1};
    group.ApplyLayout();
    EXPECT_EQ(PlacementOf(*second), (Placement{10, 5, 0, 43})) << "an ignored child leaves no gap";
    EXPECT_EQ(first->rect().width, 1.0f) << "and is not placed";
}

TEST_F(LayoutGroupTest, ChildrenAddedLaterArePlacedAfterTheFrame) {
    auto& group = MakeGroup<VerticalLayoutGroup>();
    group.childControlWidth = group.childControlHeight = false;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    group.gameObject().SetActive(true);
    // Added while the group is already active, so the frame below has to bring the new layout. Its
    // top is 5 + 40 + 4 + 60 + 4 = 113.
    RectTransform& third = MakeRect("third", {20, 20}, &group.transform());
    Frames(1);
    EXPECT_EQ(PlacementOf(third), (Placement{10, 113, 20, 20}));
}

TEST_F(LayoutGroupTest, AnAspectRatioFitterFitsInOrCoversItsParentCentred) {
    using Mode = AspectRatioFitter::AspectMode;
    const struct {
        Mode mode;
        float ratio;
        Placement expected;
    } cases[] = {
        {Mode::EnvelopeParent, 0.75f, {-60, 0, 480, 640}},
        {Mode::FitInParent, 0.75f, {0, 80, 360, 480}},
        {Mode::EnvelopeParent, 0.5f, {0, -40, 360, 720}},
        {Mode::FitInParent, 0.5f, {20, 0, 320, 640}},
    };
    RectTransform& parent = MakeRect("screen", {360, 640});
    for (const auto& c : cases) {
        RectTransform& child = MakeRect("picture", {10, 10}, &parent);
        auto& fitter = child.gameObject().AddComponent<AspectRatioFitter>();
        fitter.aspectMode = c.mode;
        fitter.aspectRatio = c.ratio;
        fitter.Fit();
        EXPECT_EQ(PlacementOf(child), c.expected) << c.ratio;
        Destroy(child.gameObject());
    }
    RectTransform& kept = MakeRect("kept", {10, 20}, &parent);
    kept.gameObject().AddComponent<AspectRatioFitter>().aspectRatio = 2.0f;
    Frames(1);
    EXPECT_EQ(kept.rect().width, 10.0f) << "no mode, no change";
}

} // namespace
} // namespace engine
