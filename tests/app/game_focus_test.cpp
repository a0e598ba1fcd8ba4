// The keyboard focus in whole runs of the game: Tab reaches every control of every screen and
// form in reading order, and a player without a mouse plays through the game.

#include "game_run_fixture.h"

#include <vector>

namespace app::test {
namespace {

std::string Repeat(const std::string& line, int times) {
    std::string lines;
    for (int i = 0; i < times; ++i) {
        lines += line;
    }
    return lines;
}

class GameFocusRun : public GameRun {
protected:
    void SetUp() override {
        GameRun::SetUp();
        assets = CopyAssetsWithSolvedDeals(folder);
    }

    // The focused control after the script and `tabs` presses of Tab.
    nlohmann::json FocusAfter(const std::string& script, int tabs) {
        fs::remove_all(folder / "save");
        fs::create_directories(folder / "save");
        const std::string lines =
            "wait-scene CoverScene\n" + script + Repeat("key Tab\n", tabs) + "wait 0.1\n";
        EXPECT_EQ(Run("--assets " + assets.string() + " " + ScriptArgument(folder, "focus.txt", lines)), 0)
            << Log();
        EXPECT_EQ(State()["errors"], 0) << Log();
        return State()["focus"];
    }

    // Tab goes through `stops` in order and comes back to the first.
    void ExpectTabOrder(const std::string& script, const std::vector<std::string>& stops) {
        for (std::size_t i = 0; i <= stops.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(FocusAfter(script, static_cast<int>(i) + 1), stops[i % stops.size()]);
        }
    }

    fs::path assets;
};

TEST_F(GameFocusRun, TabReachesEveryControlOfEveryScreenAndFormInReadingOrder) {
    EXPECT_EQ(FocusAfter("", 0), nullptr) << "no control has the focus before a key moves it";
    ExpectTabOrder("", {"Canvas/RankDropdown", "Canvas/RandomSwitch", "Canvas/PlayButton",
                        "Canvas/DailyButton", "Canvas/CodeButton", "Canvas/AudioPanel/MusicOn",
                        "Canvas/AudioPanel/SoundOn", "Canvas/ThemeButton", "Canvas/StatsButton"});
    // "Play a code" gives its field the focus as it opens.
    ExpectTabOrder("click Canvas/CodeButton\nwait-form CodeForm\nwait 0.5\n",
                   {"Canvas/CodeForm(Clone)/Panel/CancelButton", "Canvas/CodeForm(Clone)/Panel/PlayButton",
                    "Canvas/CodeForm(Clone)/Panel/Field"});
    ExpectTabOrder("key Return\nwait-scene BattleScene\n",
                   {"Canvas/Header/PauseButton", "Canvas/StartButton"});
    // Two slides and one taken back: undo and redo both have something to do.
    const std::string playing =
        "key Return\nwait-scene BattleScene\nkey Space\nwait 0.2\nkey Down\nwait 0.2\n"
        "key Right\nwait 0.2\nkey Ctrl+Z\nwait 0.3\n";
    ExpectTabOrder(playing, {"Canvas/Header/PauseButton", "Canvas/Header/HintButton",
                             "Canvas/Clock/UndoButton", "Canvas/Clock/RedoButton", "Canvas/RestartButton"});
    ExpectTabOrder(
        playing + "key Escape\nwait-form PauseForm\nwait 0.5\n",
        {"Canvas/PauseForm(Clone)/Panel/ContinueButton", "Canvas/PauseForm(Clone)/Panel/MenuButton",
         "Canvas/PauseForm(Clone)/Panel/QuitButton", "Canvas/PauseForm(Clone)/Panel/AudioPanel/MusicOn",
         "Canvas/PauseForm(Clone)/Panel/AudioPanel/SoundOn", "Canvas/PauseForm(Clone)/Panel/ThemeButton",
         "Canvas/PauseForm(Clone)/Panel/HintSwitch", "Canvas/PauseForm(Clone)/Panel/DealHead/CopyButton"});
    const std::string won =
        "key Return\nwait-scene BattleScene\nkey Space\nwait 0.2\nkey Down\nwait 0.2\nkey Up\n"
        "wait-form WinForm\nwait 0.6\n";
    ExpectTabOrder(won, {"Canvas/WinForm(Clone)/Panel/DealHead/CopyButton",
                         "Canvas/WinForm(Clone)/Panel/MenuButton", "Canvas/WinForm(Clone)/Panel/NextButton"});
    ExpectTabOrder(
        won + "key Escape\nwait-scene CoverScene\nclick Canvas/StatsButton\nwait-form StatsForm\nwait 0.5\n"
              "click Canvas/StatsForm(Clone)/Panel/ReplayBest3\nwait-scene ReplayScene\nwait 0.2\n",
        {"Canvas/Header/BackButton", "Canvas/Header/SpeedButton", "Canvas/Clock/StepBackButton",
         "Canvas/Clock/StepForwardButton", "Canvas/PlayButton"});
    ExpectTabOrder(
        playing + "click Canvas/RestartButton\nwait-form ConfirmForm\nwait 0.5\n",
        {"Canvas/ConfirmForm(Clone)/Panel/CancelButton", "Canvas/ConfirmForm(Clone)/Panel/ConfirmButton"});
    ExpectTabOrder("key Shift+Tab\nkey Return\nwait-form StatsForm\nwait 0.5\n",
                   {"Canvas/StatsForm(Clone)/Panel/CloseButton"});
}

// Enter presses the focused control only while its ring shows: after a click (no ring) it is the
// screen's main button again, and a control covered by a form loses the focus.
TEST_F(GameFocusRun, EnterPressesTheFocusedControlWhileTheRingShowsAndTheMainButtonOtherwise) {
    const struct {
        std::string script;
        const char* scene;
        nlohmann::json forms;
        nlohmann::json focus;
        const char* why;
    } steps[] = {
        {"key Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Return\nwait 0.2\n", "CoverScene",
         nlohmann::json::array(), "Canvas/AudioPanel/MusicOff",
         "Enter switches the music off and the focus stays on the switch"},
        {"key Tab\nkey Tab\nkey Tab\nclick Canvas/AudioPanel/MusicOn\nwait 0.2\nkey Return\nwait-scene "
         "BattleScene\n",
         "BattleScene", nlohmann::json::array(), nullptr, "after a click Enter presses Play"},
        {"key Shift+Tab\nkey Space\nwait-form StatsForm\nwait 0.2\n", "CoverScene",
         nlohmann::json::array({"StatsForm(Clone)"}), nullptr,
         "the statistics cover the button that opened them"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.why);
        fs::remove_all(folder / "save");
        fs::create_directories(folder / "save");
        ASSERT_EQ(Run("--assets " + assets.string() + " " +
                      ScriptArgument(folder, "keys.txt", "wait-scene CoverScene\n" + step.script)),
                  0)
            << Log();
        const nlohmann::json state = State();
        EXPECT_EQ(state["scene"], step.scene);
        EXPECT_EQ(state["forms"], step.forms);
        EXPECT_EQ(state["focus"], step.focus);
        EXPECT_EQ(state["errors"], 0) << Log();
    }
}

// No click: the size list, a whole game, the statistics, the music switch and the pause form's Quit,
// all from the keyboard.
TEST_F(GameFocusRun, AKeyboardAloneChangesTheSizePlaysAGameOpensStatisticsMutesMusicAndQuits) {
    const std::string script =
        "wait-scene CoverScene\n"
        "key Tab\nkey Return\nkey Down\nkey Return\n"            // the size list: 4 x 4
        "key Tab\nkey Tab\nkey Return\nwait-scene BattleScene\n" // Play
        "key Return\nwait 0.2\nkey Down\nwait 0.2\nkey Up\nwait-form WinForm\nwait 0.6\n"
        "key Tab\nkey Tab\nkey Return\nwait-scene CoverScene\nwait 0.3\n" // the win form's Menu
        "key Shift+Tab\nkey Return\nwait-form StatsForm\nwait 0.5\nkey Escape\nwait 0.5\n"
        "key Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Return\n"                // music off
        "key Shift+Tab\nkey Shift+Tab\nkey Shift+Tab\nkey Return\nwait-scene BattleScene\n" // Play
        "key Escape\nwait-form PauseForm\nwait 0.5\nkey Tab\nkey Tab\nkey Tab\nkey Return\nwait 0.5\n"
        // Had Quit not ended the run, this would close the pause form.
        "key Escape\nwait 0.5\n";
    ASSERT_EQ(script.find("click"), std::string::npos);
    ASSERT_EQ(Run("--assets " + assets.string() + " " + ScriptArgument(folder, "keyboard.txt", script)), 0)
        << Log();
    const nlohmann::json state = State();
    EXPECT_EQ(state["forms"], nlohmann::json::array({"PauseForm(Clone)"})) << "Quit ended the run";
    EXPECT_EQ(state["focus"], "Canvas/PauseForm(Clone)/Panel/QuitButton");
    EXPECT_EQ(state["rank"], 4);
    EXPECT_EQ(state["GD"]["Rank"], 4);
    EXPECT_EQ(state["GD"]["MusicEnable"], false);
    EXPECT_EQ(state["progress"]["stats"]["4"]["won"], 1);
    EXPECT_EQ(nlohmann::json::parse(SaveFile())["MusicEnable"], false);
    EXPECT_EQ(state["errors"], 0) << Log();
}

} // namespace
} // namespace app::test
