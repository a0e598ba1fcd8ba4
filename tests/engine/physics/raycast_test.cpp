/*
 * Checks Physics2D::Raycast against box and edge colliders, first as a point query and then as a
 * real ray. The colliders take their place from the transform hierarchy at the time of the query,
 * so the tests move, scale or disable them and ask again without running a frame. The layer mask,
 * the enabled flag, the active state of the ancestors and destruction decide which colliders take
 * part. Among those that are hit, the nearest wins, and on a tie the one enabled first. The
 * expected numbers are worked out by hand from the shapes.
 */
#include "support/world_fixture.h"

#include "engine/core/layers.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_2d.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using RaycastTest = testing_support::WorldTest;

constexpr Vec2 kZero{0, 0};

// A ray without direction or length asks what covers the point itself. The result is null when
// nothing does.
Collider2D* PointQuery(Vec2 point, int mask = Physics2D::DefaultRaycastLayers) {
    return Physics2D::Raycast(point, kZero, 0.0f, mask).collider;
}

// The object has no parent, so the given position is also its place in the world.
BoxCollider2D& MakeBox(std::string name, Vec3 position, Vec2 size = {1, 1}) {
    GameObject& object = GameObject::Create(std::move(name));
    object.transform().SetLocalPosition(position);
    auto& box = object.AddComponent<BoxCollider2D>();
    box.size = size;
    return box;
}

TEST_F(RaycastTest, PointQueryFollowsPositionRotationAndScaleOfTheHierarchy) {
    GameObject& parent = GameObject::Create("board");
    parent.transform().SetLocalPosition({1, 0, 0});
    GameObject& tile = GameObject::Create("tile");
    tile.transform().SetParent(&parent.transform(), false);
    tile.transform().SetLocalPosition({9, 5, 0});
    tile.transform().SetLocalEulerAngles({0, 0, 90});
    tile.transform().SetLocalScale({2, 1, 1});
    auto& box = tile.AddComponent<BoxCollider2D>();
    // The tile's origin is at (1 + 9, 5) = (10, 5). The offset 0.5 is stretched to 1 and turned to
    // point up, which puts the centre at (10, 6); the box is 1 wide and 2 high there. Unturned it
    // would cover x from 10 to 12 and y from 4.5 to 5.5, and so contain (11, 5.4).
    box.offset = {0.5f, 0};
    // Local x in [0, 1] and y in [-0.5, 0.5], stretched along x, then turned a quarter: in the
    // world x in [9.5, 10.5] and y in [5, 7].
    const struct {
        Vec2 point;
        bool hit;
    } cases[] = {
        {{10.0f, 6.9f}, true},  {{10.4f, 5.1f}, true},  {{9.6f, 6.0f}, true}, {{10.0f, 4.9f}, false},
        {{10.6f, 6.0f}, false}, {{11.0f, 5.4f}, false}, // inside, were the box not turned
        {{10.0f, 7.1f}, false},
    };
    for (const auto& c : cases) {
        // Both sides are reduced to a bool, and the point is printed on failure since the cases
        // share one line.
        EXPECT_EQ(PointQuery(c.point) == &box, c.hit) << c.point.x << ", " << c.point.y;
    }

    // With an x scale of 0 the transform cannot be inverted, so the query must not depend on a
    // division by the scale.
    tile.transform().SetLocalScale({0, 1, 1});
    EXPECT_EQ(PointQuery({10.0f, 5.0f}), nullptr) << "a flattened box covers nothing";
}

TEST_F(RaycastTest, PointQueryOnEdgeColliderUsesItsSegmentsAndRadius) {
    GameObject& object = GameObject::Create("arc");
    object.transform().SetLocalPosition({10, 0, 0});
    auto& edge = object.AddComponent<EdgeCollider2D>();
    edge.points = {{0, 0}, {2, 0}, {2, 2}};
    // With position 10 and offset 1 the segments run in the world from (11, 0) to (13, 0) and on
    // to (13, 2). The point (10.95, 0) is 0.05 before the start and within the radius of 0.1;
    // (10.85, 0) is 0.15 away and outside.
    edge.offset = {1, 0};
    edge.edgeRadius = 0.1f;
    const struct {
        Vec2 point;
        bool hit;
    } cases[] = {
        {{12.5f, 0.05f}, true},  {{12.5f, 0.2f}, false},
        {{13.05f, 1.0f}, true},  {{12.0f, 1.0f}, false}, // inside the corner, off both segments
        {{10.95f, 0.0f}, true},                          // round end
        {{10.85f, 0.0f}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PointQuery(c.point) == &edge, c.hit) << c.point.x << ", " << c.point.y;
    }

    // Scale 3 applies to the points, the offset and the radius. The first segment now runs from x
    // = 13 to 19 and the radius is 0.3, so a point 0.25 above it is covered.
    object.transform().SetLocalScale({3, 3, 1});
    EXPECT_EQ(PointQuery({10 + 3 * 2.5f, 0.25f}), &edge) << "the radius grows with the scale";

    // A single point acts as a disc. It lies at 10 + 3 * (0 + 1) = 13 and 3 * 5 = 15, and y = 15.2
    // is within the radius of 0.3.
    edge.points = {{0, 5}};
    EXPECT_EQ(PointQuery({13.0f, 15.2f}), &edge) << "points set by code take effect at once";
    edge.points.clear();
    EXPECT_EQ(PointQuery({13.0f, 15.0f}), nullptr);
}

TEST_F(RaycastTest, LayerMasksChooseAmongOverlappingColliders) {
    const int boxLayer = Layers::Define("Box");
    BoxCollider2D& plain = MakeBox("plain", {0, 0, 0});
    BoxCollider2D& tile = MakeBox("tile", {0, 0, 0});
    // The tile shares its place with the plain box, so only the mask can choose between them.
    tile.gameObject().SetLayer(boxLayer);
    BoxCollider2D& ignored = MakeBox("ignored", {5, 0, 0});
    ignored.gameObject().SetLayer(Layers::NameToLayer("Ignore Raycast"));

    EXPECT_EQ(PointQuery({0, 0}), &plain) << "the first enabled wins a tie";
    // A mask has one bit per layer, so a layer number has to be shifted before it is used as one.
    EXPECT_EQ(PointQuery({0, 0}, 1 << boxLayer), &tile);
    EXPECT_EQ(PointQuery({0, 0}, Layers::GetMask({"Water"})), nullptr);
    EXPECT_EQ(PointQuery({5, 0}), nullptr) << "the default mask leaves out Ignore Raycast";
    EXPECT_EQ(PointQuery({5, 0}, Physics2D::AllLayers), &ignored);
}

TEST_F(RaycastTest, OnlyEnabledCollidersOnActiveObjectsCount) {
    BoxCollider2D& box = MakeBox("box", {0, 0, 0});
    box.SetEnabled(false);
    EXPECT_EQ(PointQuery({0, 0}), nullptr);
    box.SetEnabled(true);
    EXPECT_EQ(PointQuery({0, 0}), &box);

    GameObject& parent = GameObject::Create("parent");
    box.transform().SetParent(&parent.transform());
    parent.SetActive(false);
    EXPECT_EQ(PointQuery({0, 0}), nullptr) << "an inactive ancestor hides it";
    parent.SetActive(true);
    EXPECT_EQ(PointQuery({0, 0}), &box);

    // The box is a child of the parent and goes with it. The query is repeated after a frame to
    // show that the later cleanup does not bring it back.
    Destroy(parent);
    EXPECT_EQ(PointQuery({0, 0}), nullptr) << "gone from the moment it is destroyed";
    Frames(1);
    EXPECT_EQ(PointQuery({0, 0}), nullptr);
}

TEST_F(RaycastTest, RaysHitTheNearestColliderWithinTheirDistance) {
    // Created before the near box, so the order of creation would give the wrong answer here and
    // only the distance gives the right one.
    MakeBox("far", {3, 0, 0});
    BoxCollider2D& near = MakeBox("near", {0, 0, 0});

    // The direction has length 2, yet the distance is in world units: from x = -5 to the face at
    // -0.5 is 4.5. Without normalising it would be 2.25.
    RaycastHit2D hit = Physics2D::Raycast({-5, 0}, {2, 0}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, &near);
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_FLOAT_EQ(hit.point.x, -0.5f);
    // A ray of 4.4 ends at x = -0.6, just before the face at -0.5.
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, 4.4f));
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {-1, 0}));
    // The boxes reach up to y = 0.5, so a ray at 0.6 passes over both.
    EXPECT_FALSE(Physics2D::Raycast({-5, 0.6f}, {1, 0}));

    hit = Physics2D::Raycast({0.2f, 0.2f}, {1, 0});
    EXPECT_EQ(hit.collider, &near);
    EXPECT_EQ(hit.distance, 0.0f) << "a ray that starts inside hits at once";

    // A box turned 45 degrees is met at its corner, sqrt(0.5) from its centre.
    near.transform().SetLocalEulerAngles({0, 0, 45});
    hit = Physics2D::Raycast({-5, 0}, {1, 0}, 10.0f);
    EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(0.5f), 1e-5f);
}

TEST_F(RaycastTest, RaysMeetEdgesThickenedByTheirRadius) {
    GameObject& object = GameObject::Create("ground");
    auto& edge = object.AddComponent<EdgeCollider2D>();
    edge.points = {{-1, 0}, {1, 0}};
    edge.edgeRadius = 0.5f;

    // The direction (0, -3) is normalised too. The thickened line has its top at y = 0.5, and 5 -
    // 0.5 = 4.5.
    RaycastHit2D hit = Physics2D::Raycast({0, 5}, {0, -3});
    EXPECT_EQ(hit.collider, &edge);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    hit = Physics2D::Raycast({-5, 0}, {1, 0});
    // The left end at x = -1 reaches out by the radius to -1.5, which is 3.5 from the start.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-5f) << "along the edge the round end is met first";
    hit = Physics2D::Raycast({1.3f, 5}, {0, -1});
    // The ray is 0.3 beyond the end at x = 1, where the cap is sqrt(0.5² - 0.3²) = 0.4 high. At
    // 1.6 it is 0.6 beyond and misses.
    EXPECT_NEAR(hit.distance, 5.0f - 0.4f, 1e-5f) << "past the end, the round cap";
    EXPECT_FALSE(Physics2D::Raycast({1.6f, 5}, {0, -1}));

    edge.edgeRadius = 0;
    hit = Physics2D::Raycast({0.5f, 5}, {0, -1});
    // The tolerance is wider than above because a line without thickness is hit less exactly.
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f) << "a bare line is still crossed";
}

} // namespace
} // namespace engine
