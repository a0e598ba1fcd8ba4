#include "support/world_fixture.h"

#include "engine/core/log.h"
#include "engine/physics/physics_2d.h"
#include "framework/widgets/arc_edge_collider_2d.h"

#include <gmock/gmock.h>

#include <vector>

namespace TOOLS {
namespace {

using ::testing::ElementsAre;

MATCHER_P2(Near, x, y, "") {
    return std::abs(arg.x - static_cast<float>(x)) < 1e-4f && std::abs(arg.y - static_cast<float>(y)) < 1e-4f;
}

class ArcEdgeColliderTest : public testing_support::WorldTest {
protected:
    // A quarter circle of radius 2 around (1, 1), in an object placed at (10, 0).
    engine::GameObject& QuarterArc() {
        const engine::Json data =
            engine::Json::parse(R"({"name": "arc", "transform": {"localPosition": [10, 0, 0]},
            "components": [{"type": "TOOLS.ArcEdgeCollider2D", "fields": {"centerPoint": [1, 1],
                "radius": 2, "startAngle": 0, "angleRange": 90, "precision": 2}}]})");
        return *engine::SceneData::BuildObject(data, nullptr, "test");
    }
};

TEST_F(ArcEdgeColliderTest, DrawingReplacesThePointsOfTheRealEdgeCollider) {
    engine::GameObject& arc = QuarterArc();
    auto* collider = arc.GetComponent<engine::EdgeCollider2D>();
    ASSERT_NE(collider, nullptr) << "the edge collider is added with the arc";
    arc.GetComponent<ArcEdgeCollider2D>()->DrawCollider();
    // Precision 2 cuts the 90 degrees into two steps, so points lie at 0, 45 and 90 degrees. The
    // middle one is 1 + 2 * cos 45 = 2.41421 on both axes. The object's x of 10 is not part of
    // them.
    EXPECT_THAT(collider->points, ElementsAre(Near(3.0f, 1.0f), Near(2.41421f, 2.41421f), Near(1.0f, 3.0f)));
    // The arc now takes part in physics: a ray cast down at x = 11 meets its top at y = 3.
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast({11.0f, 10.0f}, {0.0f, -1.0f});
    // The arc's last point, (1, 3) locally, is at (11, 3) in the world once the object's (10, 0)
    // is added.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, collider);
    EXPECT_NEAR(hit.point.y, 3.0f, 1e-3f);
}

TEST_F(ArcEdgeColliderTest, ThePointsAreSavedWithTheEdgeColliderAndComeBackWithoutRedrawing) {
    engine::GameObject& arc = QuarterArc();
    auto& shaper = *arc.GetComponent<ArcEdgeCollider2D>();
    shaper.DrawCollider();
    const engine::Json saved = engine::SceneData::Capture(arc);
    engine::Destroy(arc);
    Frames(1);
    engine::GameObject* copy = engine::SceneData::BuildObject(saved, nullptr, "saved");
    ASSERT_NE(copy, nullptr);
    // DrawCollider is not called on the copy, so these points must have come through the saved
    // data.
    EXPECT_THAT(copy->GetComponent<engine::EdgeCollider2D>()->points,
                ElementsAre(Near(3.0f, 1.0f), Near(2.41421f, 2.41421f), Near(1.0f, 3.0f)));
    // The arc adds an edge collider along with itself, so this makes sure the rebuilt object did
    // not end up with a second one beside the saved one.
    EXPECT_EQ(copy->GetComponents<engine::EdgeCollider2D>().size(), 1u);
}

TEST_F(ArcEdgeColliderTest, DefaultsDrawThreePointsAtTheCentre) {
    engine::GameObject& object = engine::GameObject::Create("plain");
    auto& collider = object.AddComponent<engine::EdgeCollider2D>();
    object.AddComponent<ArcEdgeCollider2D>().DrawCollider();
    EXPECT_THAT(collider.points, ElementsAre(Near(0, 0), Near(0, 0), Near(0, 0)));
    EXPECT_EQ(object.GetComponents<engine::EdgeCollider2D>().size(), 1u);
}

TEST_F(ArcEdgeColliderTest, ASecondArcOnAnObjectRemovesItselfAndAMissingColliderIsAWarning) {
    engine::GameObject& object = engine::GameObject::Create("twice");
    auto& first = object.AddComponent<ArcEdgeCollider2D>();
    // Capturing starts after the first arc is in place, so the list below holds only what the
    // duplicate and the later draw log.
    engine::LogCapture capture;
    object.AddComponent<ArcEdgeCollider2D>();
    Frames(1);
    EXPECT_EQ(object.GetComponents<ArcEdgeCollider2D>().size(), 1u);
    engine::Destroy(*object.GetComponent<engine::EdgeCollider2D>());
    Frames(1);
    // The duplicate is the one that went, so this reference still points at the remaining arc, now
    // without its collider.
    first.DrawCollider();
    EXPECT_THAT(capture.Texts(engine::LogLevel::Warning),
                ElementsAre("ArcEdgeCollider2D: \"twice\" has one already",
                            "ArcEdgeCollider2D: \"twice\" has no edge collider"));
}

} // namespace
} // namespace TOOLS
