// In- and out-animations: their lengths, the 0.02 s of an empty clip, and events that wait for
// the clip and die with the object.

#include "support/world_fixture.h"

#include "engine/core/game_object.h"
#include "engine/ui/animator.h"
#include "framework/ui/in_out_animation.h"

#include <gtest/gtest.h>

namespace TOOLS {
namespace {

using engine::AnimationClip;
using engine::AnimationClipData;
using engine::GameObject;

// The clip has a name and a length but no curves: these tests look at which clip plays and for how
// long, not at what it moves.
std::shared_ptr<AnimationClip> Clip(const std::string& name, float seconds) {
    return std::make_shared<AnimationClip>(AnimationClipData{.name = name, .length = seconds});
}

class InOutAnimationTest : public testing_support::WorldTest {
protected:
    // An object with an animator for both clips; events are counted.
    InOutAnimation& Animated(std::shared_ptr<AnimationClip> in, std::shared_ptr<AnimationClip> out) {
        GameObject& object = GameObject::Create("Animated", GameObject::Kind::Rect);
        engine::Animator& animator = object.AddComponent<engine::Animator>();
        // A null clip stands for an animation that is not set and is kept out of the animator's
        // list. The pointers are copied here because they are moved into the component below.
        for (const auto& clip : {in, out}) {
            if (clip) {
                animator.clips.push_back(clip);
            }
        }
        InOutAnimation& animation = object.AddComponent<InOutAnimation>();
        // The clips and listeners are in place before the first frame runs, which is when the
        // in-animation starts by itself.
        animation.inAni = std::move(in);
        animation.outAni = std::move(out);
        animation.inEvent.AddListener([this] { ++inEvents; });
        animation.outEvent.AddListener([this] { ++outEvents; });
        return animation;
    }
    // The listeners count into the fixture, not into the animated object, so the counts can still
    // be read after that object is destroyed.
    int inEvents = 0;
    int outEvents = 0;
};

TEST_F(InOutAnimationTest, InAnimationPlaysOnTheFirstFrameAndFiresItsEventWhenItEnds) {
    InOutAnimation& animation = Animated(Clip("FormIn", 0.4f), nullptr);
    Frames(1); // starts the in-animation
    const auto* animator = animation.gameObject().GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("FormIn"));
    // A clip of 0.4 s lasts 24 frames at 60 frames a second. After 23 of them the event must not
    // have fired, and the next frame brings it.
    Frames(23); // 0.383 s after the start
    EXPECT_EQ(inEvents, 0);
    Frames(1);
    EXPECT_EQ(inEvents, 1);
    // Passing false plays the in-animation again and returns its length.
    EXPECT_EQ(animation.Play(false), 0.4f);
}

TEST_F(InOutAnimationTest, EmptyOutClipReportsTwoHundredthsOfASecondAndFiresNothing) {
    InOutAnimation& animation = Animated(nullptr, nullptr);
    Frames(1);
    // With no clip the call still returns a short time to wait, which is what a closing form
    // relies on. The 30 frames that follow are far longer than 0.02 s, so a late event would be
    // counted.
    EXPECT_EQ(animation.Play(), 0.02f);
    Frames(30);
    EXPECT_EQ(inEvents + outEvents, 0);
}

TEST_F(InOutAnimationTest, OutEventDoesNotRunOnceTheObjectIsGone) {
    InOutAnimation& animation = Animated(nullptr, Clip("FormOut", 0.3f));
    Frames(1);
    // Passing true selects the out-animation. Its event is due after 18 frames.
    EXPECT_EQ(animation.Play(true), 0.3f);
    EXPECT_TRUE(animation.gameObject().GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().IsName(
        "FormOut"));
    // The object goes while the event is still pending. The 30 frames below run well past the due
    // time, so an event that outlived its object would show up in the count.
    engine::Destroy(animation.gameObject());
    Frames(30);
    EXPECT_EQ(outEvents, 0);
}

} // namespace
} // namespace TOOLS
