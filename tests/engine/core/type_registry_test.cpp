#include "support/world_fixture.h"

#include "engine/core/log.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

class First : public Component {
    ENGINE_COMPONENT(First, "Test.RegisteredFirst", Component)
public:
    int first = 1;
};
ENGINE_REGISTER_TYPE(First)

// Claims the name First holds.
class Impostor : public Component {
    ENGINE_COMPONENT(Impostor, "Test.RegisteredFirst", Component)
public:
    std::string other = "not a First";
};

using TypeRegistryTest = testing_support::WorldTest;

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
