#include "battle_fixture.h"

#include "engine/ui/text.h"
#include "framework/core/node_helper.h"

namespace Game::test {
namespace {

// Wins on the solved board with the real win form: a slide and back, a few frames apart.
class WinFormTest : public BattleTest {
protected:
    void WinOnce(int framesBetween, int slidesThere = 1) {
        Battle& battle = StartBoard(3);
        battle.winPrefab = TOOLS::AssetBoundleManager::GetInstance().LoadAsset<engine::Template>(
            "toolsassets", "WinForm", true);
        ASSERT_TRUE(battle.winPrefab);
        const Cell there[] = {{2, 1}, {2, 0}, {2, 1}};
        for (int i = 0; i < slidesThere; ++i) {
            TapCell(there[i]);
            Frames(framesBetween);
        }
        TapCell({2, 2});
        ASSERT_TRUE(Battle::pauseUpdate);
        Frames(70); // the form opens 0.5 s after the winning move, and counts a record up for 0.5 s
    }
    std::string FormText(const char* name) const {
        const engine::GameObject* form = engine::GameObject::Find("WinForm(Clone)");
        auto* text = form ? TOOLS::NodeHelper::GetTheChildNodeComponentScript<engine::Text>(*form, name) : nullptr;
        return text ? text->text : "(none)";
    }
    bool NewBestShown() const {
        const engine::GameObject* form = engine::GameObject::Find("WinForm(Clone)");
        const engine::Transform* banner = form ? TOOLS::NodeHelper::FindTheChildNode(*form, "NewBest") : nullptr;
        return banner != nullptr && banner->gameObject().activeSelf();
    }
};

TEST_F(WinFormTest, ANewRecordShowsNewBestAndPlaysTheJingleOnlyWhileSoundIsOn) {
    WinOnce(30);
    EXPECT_EQ(FormText("Moves"), "2");
    EXPECT_EQ(FormText("FewestMoves"), "2");
    EXPECT_TRUE(NewBestShown()) << "the first win is a record";
    EXPECT_EQ(LastSound(), "win_jingle");

    WinOnce(40, 3); // slower and with more moves
    EXPECT_EQ(FormText("Moves"), "4");
    EXPECT_EQ(FormText("FewestMoves"), "2");
    EXPECT_FALSE(NewBestShown());
    EXPECT_EQ(LastSound(), kClickSound) << "no jingle without a record";

    manager->GD()->SoundEnable = false;
    WinOnce(12); // faster
    EXPECT_TRUE(NewBestShown());
    EXPECT_EQ(LastSound(), kClickSound) << "sound is off";
}

} // namespace
} // namespace Game::test
