// The keyboard in whole runs of the game: Enter and Space press a screen's main button, C plays a
// kept game on, Escape pauses and plays on and goes back from the forms, the arrow keys slide tiles.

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

// A game left one slide from solved is offered beside Start: C plays it on, Left solves it, and the
// keys answer the win form; Enter presses Start instead. The statistics form closes on either key.
TEST_F(GameRun, TheKeysAnswerTheOfferTheWinAndStatisticsForms) {
    const std::string win = "key Return\nwait-scene BattleScene\nkey C\nwait 0.3\nkey Left\n"
                            "wait-form WinForm\nwait 0.6\n";
    const struct {
        std::string script;
        const char* scene;
        const char* form;
        nlohmann::json moves; // of the game on the board
        const char* why;
    } steps[] = {
        {win, "BattleScene", "WinForm(Clone)", 5, "C plays the kept game on; Left slides its last tile"},
        {win + "key Return\nwait 1\n", "BattleScene", nullptr, 0, "Enter presses Next: a new game"},
        {win + "key Escape\nwait 1\n", "CoverScene", nullptr, nullptr, "Escape goes back to the menu"},
        {"key Return\nwait-scene BattleScene\nkey Return\nwait-form ConfirmForm\nwait 0.3\nkey Return\nwait "
         "0.3\n"
         "key Left\nwait 0.3\n",
         "BattleScene", nullptr, 0,
         "Enter presses Start and confirms: a new game, where Left finds no tile right of the corner"},
        {"key Return\nwait-scene BattleScene\nkey Return\nwait-form ConfirmForm\nwait 0.3\nkey Escape\nwait "
         "0.3\n"
         "key C\nwait 0.3\n",
         "BattleScene", nullptr, 4, "Escape keeps the game left, and C plays it on"},
        {"click Canvas/StatsButton\nwait-form StatsForm\nwait 0.5\nkey Escape\nwait 0.5\n", "CoverScene",
         nullptr, nullptr, "Escape closes the statistics"},
        {"click Canvas/StatsButton\nwait-form StatsForm\nwait 0.5\nkey Return\nwait 0.5\n", "CoverScene",
         nullptr, nullptr, "Enter closes the statistics and presses nothing under them"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.why);
        std::filesystem::remove_all(folder / "save");
        std::filesystem::create_directories(folder / "save");
        std::ofstream(folder / "save" / "progress.json")
            << R"({"stats":{"3":{"started":1,"won":0,"fewestMoves":0,"wonSeconds":0}},)"
            << R"("games":{"3":{"board":[[1,2,3],[4,5,6],[7,0,8]],"time":1.5,"moves":4}}})";
        ASSERT_EQ(Run(ScriptArgument(folder, "keys.txt", "wait-scene CoverScene\n" + step.script)), 0)
            << Log();
        const nlohmann::json state = State();
        EXPECT_EQ(state["scene"], step.scene);
        EXPECT_EQ(state["forms"], step.form ? nlohmann::json::array({step.form}) : nlohmann::json::array());
        EXPECT_EQ(state["moves"], step.moves);
        EXPECT_EQ(state["errors"], 0) << Log();
    }
}

} // namespace
} // namespace app::test
