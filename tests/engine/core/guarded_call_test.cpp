#include "support/world_fixture.h"

#include "engine/core/event.h"
#include "engine/core/log.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class Faulty : public Component {
    ENGINE_COMPONENT(Faulty, "Test.Faulty", Component)
public:
    int updates = 0;
    bool waitThrows = true;
    std::vector<std::string> calls;

    void Fail() { throw std::runtime_error("failed on purpose"); }
    void Note(int value) { calls.push_back("note " + std::to_string(value)); }
    Routine WaitsOnABrokenCondition() {
        co_await WaitUntil{[this]() -> bool {
            if (waitThrows) {
                throw std::runtime_error("condition broken");
            }
            return true;
        }};
        calls.push_back("resumed");
    }
    static void Reflect(TypeBuilder<Faulty>& t) {
        t.Method("Fail", &Faulty::Fail).Method("Note", &Faulty::Note);
    }

protected:
    void Update() override {
        if (++updates == 1) {
            throw 42; // not even a std::exception
        }
    }
};

class ThrowingSystem : public System {
public:
    int calls = 0;
    void BeforeUpdate() override {
        ++calls;
        throw std::runtime_error("system broken");
    }
};

class GuardedCallTest : public testing_support::WorldTest {
protected:
    static void SetUpTestSuite() { RegisterType<Faulty>(); }
};

TEST_F(GuardedCallTest, HooksSystemsAndRoutineWaitsThatThrowAreLoggedAndTheFramesGoOn) {
    Faulty& faulty = GameObject::Create("f").AddComponent<Faulty>();
    faulty.StartRoutine(faulty.WaitsOnABrokenCondition());
    ThrowingSystem system;
    World::Get().AddSystem(&system);
    LogCapture capture;
    Frames(3);
    World::Get().RemoveSystem(&system);

    EXPECT_EQ(system.calls, 3);
    EXPECT_EQ(faulty.updates, 3) << "the component's later updates still run";
    const std::vector<std::string> errors = capture.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_THAT(errors[0], HasSubstr("ThrowingSystem.BeforeUpdate: system broken"));
    EXPECT_EQ(errors[1], "Test.Faulty.Update: an exception that is not a std::exception");
    EXPECT_EQ(errors[2], "Test.Faulty routine wait: condition broken");
    EXPECT_EQ(std::count(errors.begin(), errors.end(), errors[2]), 1) << "a broken wait ends its routine";
    EXPECT_THAT(faulty.calls, ::testing::IsEmpty());
}

TEST_F(GuardedCallTest, EveryListenerOfAnEventRunsWhenOneThrows) {
    Faulty& faulty = GameObject::Create("f").AddComponent<Faulty>();
    Event<int> event;
    event.persistent.push_back({.target = Ref<Object>(faulty), .method = "Fail", .argument = {}});
    event.persistent.push_back({.target = Ref<Object>(faulty), .method = "Note", .argument = {}});
    event.AddListener([](int) { throw std::logic_error("listener broken"); });
    event.AddListener([&](int value) { faulty.calls.push_back("code " + std::to_string(value)); });
    LogCapture capture;
    event.Invoke(7);
    EXPECT_THAT(faulty.calls, ElementsAre("note 7", "code 7"));
    EXPECT_THAT(capture.Texts(LogLevel::Error), ElementsAre("Test.Faulty.Fail: failed on purpose",
                                                            "event listener added by code: listener broken"));
}

} // namespace
} // namespace engine
