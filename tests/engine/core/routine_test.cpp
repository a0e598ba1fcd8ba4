#include "support/world_fixture.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

class Worker : public Component {
    ENGINE_COMPONENT(Worker, "Test.Worker", Component)
public:
    std::vector<std::string> log;
    bool gate = false;

    // Suspends once for each kind of wait. The entry after a co_await carries the number of the
    // frame that resumed the routine.
    Routine Steps() {
        log.push_back("begin@" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        log.push_back("frame@" + std::to_string(Time::frameCount()));
        co_await Seconds{0.5f};
        log.push_back("seconds@" + std::to_string(Time::frameCount()));
        co_await WaitUntil{[this] { return gate; }};
        log.push_back("gate@" + std::to_string(Time::frameCount()));
    }
    void Ping() { log.push_back("ping@" + std::to_string(Time::frameCount())); }
    // Registers Ping under the text that Invoke looks up. A name not registered here, such as
    // "Nope" below, ends in a logged error.
    static void Reflect(TypeBuilder<Worker>& t) { t.Method("Ping", &Worker::Ping); }
};

class RoutineTest : public testing_support::WorldTest {
protected:
    static void SetUpTestSuite() { RegisterType<Worker>(); }
};
using ::testing::ElementsAre;

TEST_F(RoutineTest, RoutineRunsAtOnceThenWaitsFramesSecondsAndConditions) {
    Worker& worker = GameObject::Create("w").AddComponent<Worker>();
    worker.StartRoutine(worker.Steps());
    // No frame has run yet, so the part before the first co_await ran within the start itself.
    EXPECT_THAT(worker.log, ElementsAre("begin@0"));
    Frames(1);
    EXPECT_THAT(worker.log, ElementsAre("begin@0", "frame@1"));
    // 0.5 s from t = 1/60 is reached at frame 31 (t = 31/60).
    Frames(29);
    // Frame 30 is only 29/60 s after the wait began, just short of 0.5 s, so there is no third
    // entry yet.
    EXPECT_EQ(worker.log.size(), 2u);
    Frames(1);
    EXPECT_EQ(worker.log.back(), "seconds@31");
    // Frames 32 to 36 pass with the gate closed. It is opened between frames, so frame 37 is the
    // first whose check finds it true.
    Frames(5);
    worker.gate = true;
    Frames(1);
    EXPECT_EQ(worker.log.back(), "gate@37");
}

TEST_F(RoutineTest, RoutineStopsWithItsOwnerAndOnDeactivation) {
    GameObject& object = GameObject::Create("w");
    Worker& worker = object.AddComponent<Worker>();
    RoutineHandle handle = worker.StartRoutine(worker.Steps());
    EXPECT_TRUE(World::Get().RoutineRunning(handle));
    object.SetActive(false);
    // Deactivation ends the routine within SetActive, without waiting for a frame.
    EXPECT_FALSE(World::Get().RoutineRunning(handle));
    object.SetActive(true);

    worker.StartRoutine(worker.Steps());
    // The Ref turns false once the worker is gone. The plain reference must not be used after the
    // destruction.
    Ref<Worker> ref(worker);
    Destroy(object);
    Frames(3); // would crash or log if the frame of a destroyed owner were resumed
    EXPECT_FALSE(ref);
}

TEST_F(RoutineTest, StartingOnInactiveObjectIsAnError) {
    GameObject& object = GameObject::Create("w");
    Worker& worker = object.AddComponent<Worker>();
    object.SetActive(false);
    LogCapture capture;
    // The handle 0 stands for "nothing was started", and the refusal is logged once.
    EXPECT_EQ(worker.StartRoutine(worker.Steps()), 0u);
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
}

TEST_F(RoutineTest, DelayedCallsByNameRunOnTimeAndAreDroppedWithTheirTarget) {
    GameObject& object = GameObject::Create("w");
    Worker& worker = object.AddComponent<Worker>();
    worker.Invoke("Ping", 0.1f);
    EXPECT_TRUE(worker.IsInvoking("Ping"));
    // At 60 frames per second 0.1 s is 6 frames: after 5 frames (0.083 s) the log is still empty,
    // and the sixth makes the call.
    Frames(5);
    EXPECT_TRUE(worker.log.empty());
    Frames(1);
    EXPECT_THAT(worker.log, ElementsAre("ping@6"));
    EXPECT_FALSE(worker.IsInvoking("Ping"));

    worker.Invoke("Ping", 0.0f);
    // Even a delay of 0 waits for the next frame, which leaves time to cancel. The size of 1 below
    // is the earlier "ping@6".
    worker.CancelInvoke("Ping");
    Frames(1);
    EXPECT_EQ(worker.log.size(), 1u);

    GameObject& other = GameObject::Create("gone");
    Worker& doomed = other.AddComponent<Worker>();
    doomed.Invoke("Ping", 0.0f);
    // The call is still pending when its target goes. It has to vanish without a log line, unlike
    // a call to an unknown method.
    Destroy(other);
    LogCapture capture;
    Frames(2);
    EXPECT_TRUE(capture.Lines().empty());

    worker.Invoke("Nope", 0.0f);
    Frames(1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "Trying to call method Test.Worker.Nope: no such method is registered"));
}

} // namespace
} // namespace engine
