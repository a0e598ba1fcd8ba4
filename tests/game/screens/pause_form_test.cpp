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

TEST_F(PauseFormTest, WithoutQuitThePanelLosesItsRowAndTheRestKeepsItsPlaceAgainstTheEdges) {
    const engine::GameObject& full = Open();
    ASSERT_TRUE(Part(full, "QuitButton").gameObject().activeSelf());
    const float height = Part(full, "Panel").sizeDelta.y;
    const float quitY = Part(full, "QuitButton").anchoredPosition().y;
    const float row = Part(full, "MenuButton").anchoredPosition().y - quitY;
    ASSERT_GT(row, 0.0f) << "Menu is above Quit";
    const engine::Vec2 title = Part(full, "Title").anchoredPosition();
    std::vector<std::pair<std::string, float>> column; // the controls placed from the centre
    for (const engine::Transform* child : Part(full, "Panel").children()) {
        const std::string name = child->gameObject().Name();
        if (name != "Title" && name != "QuitButton") {
            column.emplace_back(name, child->gameObject().rectTransform()->anchoredPosition().y);
        }
    }
    ASSERT_GE(column.size(), 2u);
    TOOLS::UIManager::GetInstance().CloseForm(*shown);
    Frames(60);
    ASSERT_EQ(engine::GameObject::Find("PauseForm(Clone)"), nullptr);

    engine::Application::SetCanQuit(false);
    const engine::GameObject& form = Open();
    EXPECT_FALSE(Part(form, "QuitButton").gameObject().activeSelf());
    EXPECT_EQ(Part(form, "Panel").sizeDelta.y, height - row);
    const float top = (height - row) / 2.0f;
    const float bottom = -top;
    for (const auto& [name, y] : column) {
        const float now = Part(form, name.c_str()).anchoredPosition().y;
        if (y > quitY) {
            EXPECT_EQ(top - now, height / 2.0f - y) << name << " keeps its distance from the top";
        } else {
            EXPECT_EQ(now - bottom, y + height / 2.0f) << name << " keeps its distance from the bottom";
        }
    }
    EXPECT_EQ(Part(form, "Title").anchoredPosition(), title) << "placed from the top edge";
    EXPECT_TRUE(Part(form, "MenuButton").gameObject().activeInHierarchy());
}

} // namespace
} // namespace Game::test
