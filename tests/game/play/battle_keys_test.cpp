#include "battle_fixture.h"

#include "engine/ui/button.h"
#include "game/play/battle_keys.h"

namespace Game::test {
namespace {

// The real board with BattleKeys on it, and a pause button that counts its presses.
class BattleKeysTest : public BattleTest {
protected:
    Battle& Start() {
        Battle& battle = StartBoard(3);
        engine::GameObject& pause = engine::GameObject::Create("Pause", engine::GameObject::Kind::Rect);
        auto& button = pause.AddComponent<engine::Button>();
        button.onClick.AddListener([this] { ++pauses; });
        auto& keys = battle.gameObject().AddComponent<BattleKeys>();
        keys.battle = &battle;
        keys.pauseButton = &button;
        Frames(1);
        return battle;
    }
    void Press(std::initializer_list<engine::Key> keys) {
        for (const engine::Key key : keys) {
            engine::Input::QueueKey({.key = key, .down = true});
        }
        Frames(1);
        for (const engine::Key key : keys) {
            engine::Input::QueueKey({.key = key, .down = false});
        }
        Frames(1);
    }

    int pauses = 0;
};

TEST_F(BattleKeysTest, ArrowsAndLettersSlideTheTileBesideTheEmptyCellInTheirDirection) {
    Battle& battle = Start();
    const struct {
        std::initializer_list<engine::Key> keys;
        Cell blank; // where the empty cell is afterwards
    } steps[] = {
        {{engine::Key::Down}, {1, 2}},                     // the tile above drops into the empty corner
        {{engine::Key::Right}, {1, 1}},                    // the tile to its left moves right
        {{engine::Key::W}, {2, 1}},                        // W is up: the tile below rises
        {{engine::Key::Up}, {2, 1}},                       // nothing below the bottom row: no move
        {{engine::Key::D}, {2, 0}},                        // D is right
        {{engine::Key::A}, {2, 1}},                        // A is left
        {{engine::Key::LeftCtrl, engine::Key::A}, {2, 1}}, // a command, not a slide
        {{engine::Key::S}, {1, 1}},
    };
    for (const auto& step : steps) {
        Press(step.keys);
        EXPECT_EQ(battle.Position().Blank(), step.blank) << engine::KeyName(*step.keys.begin());
    }
}

TEST_F(BattleKeysTest, LosingTheFocusInAGamePressesPauseOnceAndNotWhileAFormHoldsTheBoard) {
    Battle& battle = Start();
    engine::Application::SetFocused(false);
    Frames(2);
    EXPECT_EQ(pauses, 1) << "once, when the focus goes";
    engine::Application::SetFocused(true);
    Frames(1);
    TOOLS::BaseUIForm* form =
        TOOLS::UIManager::GetInstance().PopForm(engine::Template("Paused", PopUpFormData("Paused")));
    engine::Application::SetFocused(false);
    Frames(1);
    EXPECT_EQ(pauses, 1) << "a pop-up form already holds the clock";
    engine::Application::SetFocused(true);
    form->Close();
    Battle::pauseUpdate = true;
    Frames(1);
    engine::Application::SetFocused(false);
    Frames(1);
    EXPECT_EQ(pauses, 1) << "a board not in play";
    EXPECT_FALSE(battle.TakesMoves());
}

// A hidden page runs no frames: the pause comes with the first frame after it, whatever the
// focus did meanwhile.
TEST_F(BattleKeysTest, GoingToTheBackgroundInAGamePressesPauseAtTheNextFrame) {
    Start();
    engine::World::Get().SendApplicationPause(true);
    engine::World::Get().SendApplicationPause(false);
    EXPECT_EQ(pauses, 0) << "between frames";
    Frames(2);
    EXPECT_EQ(pauses, 1);
}

} // namespace
} // namespace Game::test
