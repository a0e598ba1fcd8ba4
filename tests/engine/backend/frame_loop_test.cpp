/*
 * Runs the frame loop on a headless backend and counts the component hooks it causes, to check
 * that game time moves by exactly 1/60 s a frame and that each way of ending a run stops at the
 * right frame.
 */
#include "support/world_fixture.h"

#include "engine/backend/frame_loop.h"
#include "engine/backend/headless_backend.h"
#include "engine/core/time.h"

namespace engine {
namespace {

class FrameCounter : public Component {
    ENGINE_COMPONENT(FrameCounter, "Test.FrameCounter", Component)
public:
    int updates = 0;
    int fixedSteps = 0;

protected:
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedSteps; }
};
ENGINE_REGISTER_TYPE(FrameCounter)

using FrameLoopTest = testing_support::WorldTest;

TEST_F(FrameLoopTest, HeadlessRunAdvancesExactFramesAndFixedSteps) {
    HeadlessBackend backend({720, 1280});
    FrameLoop loop(backend);
    FrameCounter& counter = GameObject::Create("c").AddComponent<FrameCounter>();
    EXPECT_EQ(loop.Run({.frames = 60}), 60u);
    EXPECT_EQ(counter.updates, 60);
    EXPECT_EQ(counter.fixedSteps, 50) << "one second of game time holds 50 fixed steps of 0.02 s";
    EXPECT_NEAR(Time::timeAsDouble(), 1.0, 1e-9);
}

TEST_F(FrameLoopTest, RunStopsAtGameSecondsOrWhenAsked) {
    HeadlessBackend backend({720, 1280});
    FrameLoop loop(backend);
    // Half a second at 1/60 s a frame is 30 frames.
    EXPECT_EQ(loop.Run({.seconds = 0.5}), 30u);
    int checks = 0;
    // The stop function is asked once a frame, so its seventh answer ends the run at 7 frames,
    // well before the limit of 100.
    EXPECT_EQ(loop.Run({.frames = 100, .stop = [&] { return ++checks == 7; }}), 7u);
}

} // namespace
} // namespace engine
