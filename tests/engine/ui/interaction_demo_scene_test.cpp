// Touches on the buttons and the dropdown of the UI demo scene, through the real images, texts
// and canvas scaler.

#include "support/world_fixture.h"

#include "engine/assets/sprite.h"
#include "engine/core/log.h"
#include "engine/core/scene_data.h"
#include "engine/input/input.h"
#include "engine/scene2d/screen.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

class DemoSceneTouchTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Input::Install();
        EventSystem::Install();
        previousResolver = SceneData::CurrentAssetResolver();
        // Nothing is drawn here, so any sprite will do.
        SceneData::SetAssetResolver([](std::type_index, const std::string& name) -> std::shared_ptr<Asset> {
            return std::make_shared<Sprite>(name, std::vector<std::uint8_t>{}, ImageSize{60, 60});
        });
        std::ifstream file(std::filesystem::path(SLIDEPUZZLE_SOURCE_DIR) / "content/demo/ui_demo.json");
        scenes["ui_demo"] = Json::parse(file);
        LogCapture log;
        ASSERT_TRUE(World::Get().LoadSceneNow("ui_demo"));
        Frames(1);
        ASSERT_TRUE(log.Texts(LogLevel::Error).empty());
    }
    void TearDown() override {
        SceneData::SetAssetResolver(previousResolver);
        WorldTest::TearDown();
    }
    void Tap(Vec2 at) {
        Input::QueuePointer(1, PointerPhase::Down, at);
        Frames(1);
        Input::QueuePointer(1, PointerPhase::Up, at);
        Frames(1);
    }

    SceneData::AssetResolver previousResolver;
};

TEST_F(DemoSceneTouchTest, ButtonHidesTheColourBlock) {
    GameObject* block = GameObject::Find("ColorBlock");
    ASSERT_NE(block, nullptr);
    Tap({170, 120});
    EXPECT_FALSE(block->activeSelf());
}

TEST_F(DemoSceneTouchTest, DropdownOpensAboveItselfAndTakesAPick) {
    GameObject* object = GameObject::Find("RankDropdown");
    ASSERT_NE(object, nullptr);
    auto& dropdown = *object->GetComponent<Dropdown>();
    EXPECT_EQ(dropdown.captionText->text, "3 x 3");

    Tap({550, 120});
    // The next tap needs an open list. Items are 60 apart from 380 down, so y 260 is index (380 -
    // 260) / 60 = 2, the "5 x 5" option.
    ASSERT_TRUE(dropdown.IsExpanded());
    // The list's items sit at y 380, 320, 260 and 200.
    Tap({550, 260});
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(dropdown.captionText->text, "5 x 5");
    EXPECT_FALSE(dropdown.IsExpanded());
}

} // namespace
} // namespace engine
