// The real pause form, where the application can quit and where it cannot (a page).

#include "game/play/battle_fixture.h"

#include "framework/core/node_helper.h"

namespace Game::test {
namespace {

class PauseFormTest : public BattleTest {
protected:
    void TearDown() override {
        engine::Application::SetCanQuit(std::nullopt);
        BattleTest::TearDown();
    }
    // The form opened over the board, a frame after.
    const engine::GameObject& Open() {
        StartBoard(3);
        const auto form = TOOLS::AssetBoundleManager::GetInstance().LoadAsset<engine::Template>(
            "toolsassets", "PauseForm", true);
        EXPECT_TRUE(form);
        shown = TOOLS::UIManager::GetInstance().PopForm(*form);
        Frames(1);
        return shown->gameObject();
    }
    TOOLS::BaseUIForm* shown = nullptr;

    static engine::RectTransform& Part(const engine::GameObject& form, const char* name) {
        return *TOOLS::NodeHelper::FindTheChildNode(form, name)->gameObject().rectTransform();
    }
};

TEST_F(PauseFormTest, WithoutQuitThePanelLosesTheBottomRowAndTheRestKeepsItsPlaceBelowTheTop) {
    const engine::GameObject& full = Open();
    ASSERT_TRUE(Part(full, "QuitButton").gameObject().activeSelf());
    const float height = Part(full, "Panel").sizeDelta.y;
    const float continueY = Part(full, "ContinueButton").anchoredPosition().y;
    const float menuY = Part(full, "MenuButton").anchoredPosition().y;
    const float row = menuY - Part(full, "QuitButton").anchoredPosition().y;
    ASSERT_GT(row, 0.0f);
    const engine::Vec2 title = Part(full, "Title").anchoredPosition();
    TOOLS::UIManager::GetInstance().CloseForm(*shown);
    Frames(60);
    ASSERT_EQ(engine::GameObject::Find("PauseForm(Clone)"), nullptr);

    engine::Application::SetCanQuit(false);
    const engine::GameObject& form = Open();
    EXPECT_FALSE(Part(form, "QuitButton").gameObject().activeSelf());
    EXPECT_EQ(Part(form, "Panel").sizeDelta.y, height - row);
    EXPECT_EQ(Part(form, "ContinueButton").anchoredPosition().y, continueY - row / 2);
    EXPECT_EQ(Part(form, "MenuButton").anchoredPosition().y, menuY - row / 2);
    EXPECT_EQ(Part(form, "Title").anchoredPosition(), title) << "placed from the top edge";
    EXPECT_TRUE(Part(form, "MenuButton").gameObject().activeInHierarchy());
}

} // namespace
} // namespace Game::test
