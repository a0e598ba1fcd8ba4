// Throwing a game away asks first: Restart on a game under way opens the confirmation form, which
// holds the clock; Escape plays on, Enter restarts as before. A game not yet played restarts at once.

#include "game_run_fixture.h"

namespace app::test {
namespace {

constexpr const char* kPlayOneMove = "wait-scene CoverScene\nkey Return\nwait-scene BattleScene\n"
                                     "key Space\nwait 0.2\nkey Down\nwait 0.2\n";

TEST_F(GameRun, RestartOnAGameUnderWayAsksFirstAndHoldsTheClockWhileItAsks) {
    const std::string ask =
        std::string(kPlayOneMove) + "click Canvas/RestartButton\nwait-form ConfirmForm\nwait 1\n";
    const struct {
        std::string script;
        nlohmann::json forms;
        bool paused;
        int moves;
        const char* why;
    } steps[] = {
        {ask, nlohmann::json::array({"ConfirmForm(Clone)"}), false, 1, "the form asks"},
        {ask + "key Escape\nwait 0.3\n", nlohmann::json::array(), false, 1, "Escape plays on"},
        {ask + "click Canvas/ConfirmForm(Clone)/Panel/CancelButton\nwait 0.3\n", nlohmann::json::array(),
         false, 1, "and so does Cancel"},
        {ask + "key Return\nwait 0.5\n", nlohmann::json::array(), true, 0,
         "Enter restarts: the same size, solved and inert until Start"},
        {std::string(kPlayOneMove) +
             "key Ctrl+Z\nwait 0.3\nclick Canvas/RestartButton\nwait-form ConfirmForm\n",
         nlohmann::json::array({"ConfirmForm(Clone)"}), false, 2, "a move taken back still counts"},
        {"wait-scene CoverScene\nkey Return\nwait-scene BattleScene\nkey Space\nwait 0.2\n"
         "click Canvas/RestartButton\nwait 0.5\n",
         nlohmann::json::array(), true, 0, "a game not yet played restarts at once"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.why);
        fs::remove_all(folder / "save");
        fs::create_directories(folder / "save");
        ASSERT_EQ(Run(ScriptArgument(folder, "restart.txt", step.script)), 0) << Log();
        const nlohmann::json state = State();
        EXPECT_EQ(state["scene"], "BattleScene");
        EXPECT_EQ(state["forms"], step.forms);
        EXPECT_EQ(state["pauseUpdate"], step.paused);
        EXPECT_EQ(state["moves"], step.moves);
        EXPECT_LT(state["gameTime"].get<double>(), 0.8) << "the clock held while the form was open";
        if (step.paused) {
            EXPECT_EQ(state["gameTime"], 0.0);
            EXPECT_EQ(state["progress"]["games"], nlohmann::json::object())
                << "the game restarted is not kept";
        }
        EXPECT_EQ(state["errors"], 0) << Log();
    }
}

} // namespace
} // namespace app::test
