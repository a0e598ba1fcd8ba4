/*
 * Checks the timing rules of AnimationState, which is built from nothing but animation names and
 * lengths. SetAnimation puts an entry on a numbered track, Update moves the time of the entries
 * on, and complete listeners are told when an animation reaches its end. The fixture's listener
 * records these calls as text, and the tests compare that record after each step of time.
 */
#include "platform/skeleton/animation_state.h"

#include "engine/core/log.h"

#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <vector>

namespace platform::skeleton {
namespace {

using ::testing::ElementsAre;

class AnimationStateTest : public testing::Test {
protected:
    // The lengths cover a normal, a short and a zero-length animation. The listener writes the
    // track number and the name, for example "0:intro". It captures the fixture, which outlives
    // the state because the state is its member.
    AnimationStateTest() : state({{"intro", 1.0f}, {"idle", 0.5f}, {"blink", 0.0f}}) {
        state.AddCompleteListener([this](const TrackEntry& entry) {
            completions.push_back(std::to_string(entry.trackIndex) + ":" + entry.animationName);
        });
    }
    AnimationState state;
    std::vector<std::string> completions;
};

TEST_F(AnimationStateTest, AOneShotAnimationCompletesOnceAndHoldsAtItsEnd) {
    auto entry = state.SetAnimation(0, "intro", false);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->animationEnd, 1.0f);
    state.Update(0.75f);
    EXPECT_TRUE(completions.empty());
    // 0.75 and 0.25 are exact in binary, so the time is now exactly 1.0: reaching the end is
    // enough, it need not be passed.
    state.Update(0.25f);
    EXPECT_THAT(completions, ElementsAre("0:intro"));
    // The time stays at 1.0 instead of running on to 6.0, and the finished entry remains the
    // current one of its track.
    state.Update(5.0f);
    EXPECT_THAT(completions, ElementsAre("0:intro"));
    EXPECT_EQ(state.GetCurrent(0), entry);
    EXPECT_EQ(entry->trackTime, 1.0f);
}

TEST_F(AnimationStateTest, ALoopingAnimationCompletesAtEveryLoopButOncePerUpdate) {
    state.SetAnimation(0, "idle", true);
    state.Update(0.4f);
    state.Update(0.2f); // 0.6: first loop over
    state.Update(0.3f); // 0.9
    state.Update(0.1f); // 1.0: second
    EXPECT_THAT(completions, ElementsAre("0:idle", "0:idle"));
    state.Update(2.0f); // four loops at once tell once
    EXPECT_THAT(completions, ElementsAre("0:idle", "0:idle", "0:idle"));
    // The entry counts loops, not calls to listeners: 3.0 of playing time at 0.5 per loop makes 6,
    // while the listener was told three times.
    EXPECT_EQ(state.GetCurrent(0)->completions, 6);
    state.Update(0.25f); // 3.25: still in the seventh loop
    EXPECT_EQ(completions.size(), 3u);
}

TEST_F(AnimationStateTest, AnAnimationOfNoLengthCompletesAtTheNextUpdate) {
    state.SetAnimation(1, "blink", false);
    state.SetAnimation(2, "blink", true);
    // Even a step of zero completes an animation without length. The looping one completes again
    // at the next update, the other does not.
    state.Update(0.0f);
    EXPECT_THAT(completions, ElementsAre("1:blink", "2:blink"));
    state.Update(0.1f);
    EXPECT_THAT(completions, ElementsAre("1:blink", "2:blink", "2:blink"));
}

TEST_F(AnimationStateTest, TracksPlayOnTheirOwnAndCompletionsComeInTrackOrder) {
    state.SetAnimation(3, "idle", false);
    state.SetAnimation(0, "intro", false);
    // Tracks 1 and 2 were skipped and stay empty; an empty track and a negative index both give
    // null.
    EXPECT_EQ(state.GetCurrent(1), nullptr);
    EXPECT_EQ(state.GetCurrent(-1), nullptr);
    state.Update(0.5f);
    state.Update(0.5f);
    // The idle animation ends in the first update at 0.5 and the intro in the second at 1.0, so
    // the higher track is told first here.
    EXPECT_THAT(completions, ElementsAre("3:idle", "0:intro"));
}

TEST_F(AnimationStateTest, SettingAnAnimationReplacesTheTrackAndStartsAnew) {
    auto first = state.SetAnimation(0, "intro", false);
    state.Update(0.9f);
    auto second = state.SetAnimation(0, "intro", true);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->trackTime, 0.0f);
    state.Update(0.9f);
    // Had the new entry kept the old time, it would stand at 1.8 and have completed.
    EXPECT_TRUE(completions.empty());
    // The replaced entry can still be read through the caller's pointer, and its time no longer
    // moves.
    EXPECT_EQ(first->trackTime, 0.9f);
}

TEST_F(AnimationStateTest, AListenerMayReplaceTheEntryItIsToldAbout) {
    // Replaces the track from inside the callback while the callback still holds a reference to
    // the old entry, so that entry must live until the listeners have returned.
    state.AddCompleteListener([this](const TrackEntry& entry) {
        if (entry.animationName == "intro") {
            state.SetAnimation(0, "idle", true);
        }
    });
    state.SetAnimation(0, "intro", false);
    state.Update(1.0f);
    EXPECT_EQ(state.GetCurrent(0)->animationName, "idle");
    // The update that triggered the replacement does not advance the new entry; otherwise its time
    // would already be 1.0.
    EXPECT_EQ(state.GetCurrent(0)->trackTime, 0.0f);
    state.Update(0.5f);
    EXPECT_THAT(completions, ElementsAre("0:intro", "0:idle"));
}

TEST_F(AnimationStateTest, AnUnknownAnimationOrTrackIsAnErrorAndChangesNothing) {
    auto playing = state.SetAnimation(0, "intro", false);
    engine::LogCapture capture;
    EXPECT_EQ(state.SetAnimation(0, "walk", true), nullptr);
    EXPECT_EQ(state.SetAnimation(-1, "idle", true), nullptr);
    EXPECT_THAT(capture.Texts(engine::LogLevel::Error),
                ElementsAre("Skeleton: no animation \"walk\" for track 0",
                            "Skeleton: no animation \"idle\" for track -1"));
    // A refused request leaves the running entry in place, the very same object and not a
    // restarted copy.
    EXPECT_EQ(state.GetCurrent(0), playing);
}

TEST_F(AnimationStateTest, RemovedListenersAndBadDeltasAreNotTold) {
    AnimationState quiet({{"idle", 0.5f}});
    int told = 0;
    const CompleteListenerId id = quiet.AddCompleteListener([&](const TrackEntry&) { ++told; });
    quiet.SetAnimation(0, "idle", true);
    // A negative and a NaN step are both ignored, which leaves the time at 0 and usable for the
    // valid step that follows.
    quiet.Update(-3.0f);
    quiet.Update(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(quiet.GetCurrent(0)->trackTime, 0.0f);
    quiet.Update(0.5f);
    quiet.RemoveCompleteListener(id);
    // This step finishes a second loop, but the listener is gone by then, so the count stays at 1.
    quiet.Update(0.5f);
    EXPECT_EQ(told, 1);
}

} // namespace
} // namespace platform::skeleton
