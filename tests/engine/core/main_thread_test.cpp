#include "support/world_fixture.h"

#include <gmock/gmock.h>

#include <thread>

namespace engine {
namespace {

using MainThreadTest = testing_support::WorldTest;

// Each call that changes engine objects, made from another thread, gets a clear error instead of
// racing the frame loop.
TEST_F(MainThreadTest, EngineCallsFromAnotherThreadAreRefusedWithAClearError) {
    GameObject& object = GameObject::Create("made on the main thread");
    const struct {
        const char* call;
        std::function<void()> run;
    } cases[] = {
        {"creating a game object", [] { GameObject::Create("elsewhere"); }},
        {"Destroy", [&] { Destroy(object); }},
        {"SetActive", [&] { object.SetActive(false); }},
        {"World::RunFrame", [] { World::Get().RunFrame(1.0 / 60.0); }},
        {"World::LoadScene", [] { World::Get().LoadScene("Anything"); }},
    };
    for (const auto& c : cases) {
        std::string error;
        std::thread other([&] {
            try {
                c.run();
            } catch (const WrongThreadError& e) {
                error = e.what();
            }
        });
        other.join();
        EXPECT_EQ(error, std::string(c.call) + " called on a thread other than the engine's main thread");
    }
    EXPECT_TRUE(World::Get().IsMainThread());
    EXPECT_TRUE(object.IsAlive());
    EXPECT_TRUE(object.activeSelf());
    EXPECT_EQ(GameObject::Find("elsewhere"), nullptr);
    EXPECT_EQ(World::Get().frameCount(), 0u);
}

} // namespace
} // namespace engine
