#include "support/world_fixture.h"

#include "engine/core/log.h"
#include "engine/engine_types.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

class First : public Component {
    ENGINE_COMPONENT(First, "Test.RegisteredFirst", Component)
public:
    int first = 1;
};

// Claims the name First holds.
class Impostor : public Component {
    ENGINE_COMPONENT(Impostor, "Test.RegisteredFirst", Component)
public:
    std::string other = "not a First";
};

// Declared as a component, but registered by no one.
class Unregistered : public Component {
    ENGINE_COMPONENT(Unregistered, "Test.Unregistered", Component)
};

class TypeRegistryTest : public testing_support::WorldTest {
protected:
    static void SetUpTestSuite() { RegisterType<First>(); }
};

TEST_F(TypeRegistryTest, ASecondRegistrationOfTheSameTypeUnderItsNameChangesNothing) {
    const TypeInfo* first = TypeRegistry::Find("Test.RegisteredFirst");
    const TypeInfo* image = TypeRegistry::Find("engine.Image");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(image, nullptr);
    LogCapture capture;
    EXPECT_TRUE(RegisterType<First>());
    RegisterEngineTypes();
    EXPECT_THAT(capture.Texts(LogLevel::Error), ::testing::IsEmpty());
    EXPECT_EQ(TypeRegistry::Find("Test.RegisteredFirst"), first);
    EXPECT_EQ(TypeRegistry::Find("engine.Image"), image);
}

TEST_F(TypeRegistryTest, ATypeNoOneRegisteredIsAnUnknownTypeInAScene) {
    scenes["Unregistered"] =
        Json::parse(R"({"objects": [{"name": "a", "components": [{"type": "Test.Unregistered"}]}]})");
    LogCapture capture;
    ASSERT_TRUE(World::Get().LoadSceneNow("Unregistered"));
    EXPECT_THAT(
        capture.Texts(LogLevel::Error),
        ::testing::ElementsAre("scene 'Unregistered': unknown component type 'Test.Unregistered' on 'a'"));
    GameObject* a = GameObject::Find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetComponent<Unregistered>(), nullptr);
    EXPECT_THROW(a->AddComponent<Unregistered>(), std::logic_error);
}

TEST_F(TypeRegistryTest, ASecondRegistrationOfANameOrATypeIsRefusedAndTheFirstStays) {
    LogCapture capture;
    EXPECT_FALSE(RegisterType<Impostor>());
    EXPECT_FALSE(TypeRegistry::Register("Test.AnotherNameForFirst", typeid(First), [](TypeInfo&) {}));
    EXPECT_THAT(
        capture.Texts(LogLevel::Error),
        ::testing::ElementsAre(::testing::HasSubstr("type 'Test.RegisteredFirst' is registered already"),
                               ::testing::HasSubstr("First is registered already")));

    EXPECT_EQ(TypeRegistry::Find("Test.AnotherNameForFirst"), nullptr);
    EXPECT_EQ(TypeRegistry::Find(typeid(Impostor)), nullptr);
    const TypeInfo* named = TypeRegistry::Find("Test.RegisteredFirst");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->type, std::type_index(typeid(First)));
    // What AddComponent casts is what the registry creates.
    First& made = GameObject::Create("o").AddComponent<First>();
    EXPECT_NE(dynamic_cast<First*>(&static_cast<Component&>(made)), nullptr);
    EXPECT_EQ(made.first, 1);
}

} // namespace
} // namespace engine
