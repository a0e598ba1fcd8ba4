/*
 * Checks that a SkeletonGraphic component turns its scene data into a playing animation state and
 * that the world's frames advance it. Expected moments are counted in the fixture's frames of 1/60
 * s.
 */
#include "support/world_fixture.h"

#include "platform/skeleton/skeleton_graphic.h"

#include <gtest/gtest.h>

namespace platform::skeleton {
namespace {

using SkeletonGraphicTest = testing_support::WorldTest;

TEST_F(SkeletonGraphicTest, PlaysItsStartingAnimationFromSceneDataAndAdvancesEachFrame) {
    const engine::Json data = engine::Json::parse(R"({"name": "Hero", "rect": true, "components": [
        {"type": "Platform.SkeletonGraphic", "fields": {
            "animations": [{"name": "intro", "duration": 0.5}, {"name": "idle", "duration": 1.0}],
            "startingAnimation": "intro", "startingLoop": false}}]})");
    engine::GameObject* hero = engine::SceneData::BuildObject(data, nullptr, "test");
    ASSERT_NE(hero, nullptr);
    auto& skeleton = *hero->GetComponent<SkeletonGraphic>();
    auto entry = skeleton.animationState().GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->animationName, "intro");
    EXPECT_FALSE(entry->loop);
    int completions = 0;
    // The starting animation is already on track 0 once the object is built. No frame has run yet,
    // so a listener added now cannot miss its completion.
    skeleton.animationState().AddCompleteListener([&](const TrackEntry&) { ++completions; });
    // 0.5 s is 30 frames: after 29 the animation is still running, and the next one completes it.
    Frames(29);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(skeleton.animationState().HasAnimation("idle"));
}

TEST_F(SkeletonGraphicTest, WithoutAStartingAnimationNothingPlays) {
    // With no fields set, there is no starting animation to put on track 0.
    auto& skeleton = engine::GameObject::Create("s").AddComponent<SkeletonGraphic>();
    EXPECT_EQ(skeleton.animationState().GetCurrent(0), nullptr);
}

} // namespace
} // namespace platform::skeleton
