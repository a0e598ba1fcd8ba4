/*
 * Checks the component that waits for an animation on its object's SkeletonGraphic to complete and
 * then sets its loopAnimation, looping, on track 0. When the skeleton's starting animation already
 * loops, it leaves the skeleton alone. The tests step through time at 60 frames a second and read
 * track 0 as a short text, or compare its entries to tell whether the animation was set again.
 */
#include "support/world_fixture.h"

#include "framework/widgets/spine_state_to_loop.h"

#include <gtest/gtest.h>

namespace TOOLS {
namespace {

using platform::skeleton::SkeletonGraphic;

// A skeleton with a one-second "intro" and a half-second "idle", and the looper set to "idle".
class SpineStateToLoopTest : public testing_support::WorldTest {
protected:
    // The looper gets the same data in each case; `startingLoop` alone decides whether it will act
    // on the completion of "intro".
    SkeletonGraphic& Make(bool startingLoop) {
        const engine::Json data = {
            {"name", "Hero"},
            {"components",
             {{{"type", "Platform.SkeletonGraphic"},
               {"fields",
                {{"animations",
                  {{{"name", "intro"}, {"duration", 1.0}},
                   {{"name", "idle"}, {"duration", 0.5}},
                   {{"name", "wave"}, {"duration", 0.25}}}},
                 {"startingAnimation", "intro"},
                 {"startingLoop", startingLoop}}}},
              {{"type", "TOOLS.SpineStateToLoop"}, {"fields", {{"loopAnimation", "idle"}}}}}}};
        engine::GameObject* hero = engine::SceneData::BuildObject(data, nullptr, "test");
        return *hero->GetComponent<SkeletonGraphic>();
    }
    static std::string Track0(SkeletonGraphic& skeleton) {
        // A track with nothing set on it has no entry, which reads as "nothing".
        auto entry = skeleton.animationState().GetCurrent(0);
        return entry ? entry->animationName + (entry->loop ? " looping" : " once") : "nothing";
    }
};

TEST_F(SpineStateToLoopTest, AOneShotStartIsFollowedByTheLoopAnimationLoopingForGood) {
    SkeletonGraphic& skeleton = Make(false);
    // The one-second "intro" completes in frame 60, so 59 frames stop just short of it and the
    // next one must already show the switch.
    Frames(59);
    EXPECT_EQ(Track0(skeleton), "intro once");
    Frames(1);
    EXPECT_EQ(Track0(skeleton), "idle looping");
    auto idle = skeleton.animationState().GetCurrent(0);
    Frames(30); // the loop's first completion sets it anew
    EXPECT_EQ(Track0(skeleton), "idle looping");
    // Name and loop flag are the same before and after, so only a different entry reveals that the
    // animation was set again.
    EXPECT_NE(skeleton.animationState().GetCurrent(0), idle);
    Frames(120);
    EXPECT_EQ(Track0(skeleton), "idle looping");
}

TEST_F(SpineStateToLoopTest, ALoopingStartIsNeverChanged) {
    SkeletonGraphic& skeleton = Make(true);
    auto intro = skeleton.animationState().GetCurrent(0);
    Frames(200);
    EXPECT_EQ(skeleton.animationState().GetCurrent(0), intro);
    EXPECT_EQ(Track0(skeleton), "intro looping");
    // In 200 frames the one-second "intro" completes three times, which proves that there were
    // completions for the looper to ignore.
    EXPECT_GE(intro->completions, 3);
}

TEST_F(SpineStateToLoopTest, ACompletionOnAnotherTrackAlsoSwitchesTrackZero) {
    SkeletonGraphic& skeleton = Make(false);
    // Gives the looper a frame to subscribe before "wave" is started.
    Frames(1);
    skeleton.animationState().SetAnimation(2, "wave", false);
    // The 0.25 seconds of "wave" last 15 frames, while "intro" still has most of its second to
    // run. The switch can therefore only come from track 2.
    Frames(15);
    EXPECT_EQ(Track0(skeleton), "idle looping");
    EXPECT_EQ(skeleton.animationState().GetCurrent(2)->animationName, "wave");
}

TEST_F(SpineStateToLoopTest, ASkeletonIsAddedWhenMissingAndADestroyedLooperChangesNothing) {
    engine::GameObject& object = engine::GameObject::Create("bare");
    auto& looper = object.AddComponent<SpineStateToLoop>();
    auto* skeleton = object.GetComponent<SkeletonGraphic>();
    ASSERT_NE(skeleton, nullptr);
    looper.loopAnimation = "idle";
    // "intro" lasts 0.1 seconds, or six frames, so it completes within the ten frames after the
    // looper is destroyed.
    skeleton->animationState().SetSkeletonData({{"intro", 0.1f}, {"idle", 0.5f}});
    skeleton->animationState().SetAnimation(0, "intro", false);
    Frames(1); // Start subscribes
    engine::Destroy(looper);
    Frames(10);
    EXPECT_EQ(Track0(*skeleton), "intro once");
}

} // namespace
} // namespace TOOLS
