// The keyboard in whole runs of the game: Enter and Space press a screen's main button, Escape
// pauses and plays on, the arrow keys slide tiles.

#include "game_run_fixture.h"

namespace app::test {
namespace {

TEST_F(GameRun, TheKeyboardStartsPausesAndPlaysAGame) {
    const struct {
        const char* script;
        const char* scene;
        bool paused;
        int moves;
        const char* why;
    } steps[] = {
        {"key Return\nwait-scene BattleScene\n", "BattleScene", true, 0, "Enter presses Play on the cover"},
        {"key Return\nwait-scene BattleScene\nkey Space\nwait 0.2\nkey Up\nwait 0.2\n", "BattleScene", false,
         0, "Space presses Start; nothing lies below the empty corner to come up"},
        {"key Return\nwait-scene BattleScene\nkey Space\nwait 0.2\nkey Down\nwait 0.2\nkey A\nwait 0.2\n",
         "BattleScene", false, 1,
         "the tile above the empty corner drops into it; A finds nothing to its right"},
        {"key Return\nwait-scene BattleScene\nkey Space\nwait 0.2\nkey Escape\nwait-form PauseForm\nwait "
         "0.5\n"
         "key Escape\nwait 0.5\nkey Left\nwait 0.2\n",
         "BattleScene", false, 0, "Escape pauses and plays on; Left finds no tile right of the corner"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.why);
        std::filesystem::remove_all(folder / "save");
        std::filesystem::create_directories(folder / "save");
        ASSERT_EQ(
            Run(ScriptArgument(folder, "keys.txt", std::string("wait-scene CoverScene\n") + step.script)), 0)
            << Log();
        const nlohmann::json state = State();
        EXPECT_EQ(state["scene"], step.scene);
        EXPECT_EQ(state["pauseUpdate"], step.paused);
        EXPECT_EQ(state["moves"], step.moves);
        EXPECT_EQ(state["forms"], nlohmann::json::array());
        EXPECT_EQ(state["errors"], 0) << Log();
    }
}

} // namespace
} // namespace app::test
