// The theme in whole runs: the cover's and the pause form's theme buttons go to the next theme at
// once and keep it for later runs in progress.json; --theme chooses for one run and saves nothing.

#include "game_run_fixture.h"

namespace app::test {
namespace {

std::string SavedTheme(const fs::path& save) {
    const nlohmann::json progress = nlohmann::json::parse(ReadFile(save / "progress.json"), nullptr, false);
    return progress.is_object() ? progress.value("theme", std::string()) : std::string();
}

TEST_F(GameRun, TheThemeButtonsChooseTheThemeAndTheChoiceIsKept) {
    ASSERT_EQ(Run(ScriptArgument(folder, "cover.txt",
                                 "wait-scene CoverScene\nclick Canvas/ThemeButton\nwait 0.2\n")),
              0)
        << Log();
    EXPECT_EQ(State()["theme"], "dark");
    EXPECT_EQ(SavedTheme(folder / "save"), "dark");

    // The pause form's button, in a game in play: the game goes on in the new theme.
    ASSERT_EQ(Run(ScriptArgument(
                  folder, "pause.txt",
                  "wait-scene CoverScene\nkey Return\nwait-scene BattleScene\nkey Space\nwait 0.3\n"
                  "key Right\nwait 0.3\nkey Escape\nwait-form PauseForm\nwait 0.3\n"
                  "click Canvas/PauseForm(Clone)/Panel/ThemeButton\nwait 0.2\nkey Escape\nwait 0.5\n")),
              0)
        << Log();
    nlohmann::json state = State();
    EXPECT_EQ(state["theme"], "contrast") << "a run starts in the saved theme; the press goes on to the next";
    EXPECT_EQ(state["scene"], "BattleScene");
    EXPECT_EQ(state["moves"], 1);
    EXPECT_EQ(state["forms"], nlohmann::json::array());
    EXPECT_EQ(SavedTheme(folder / "save"), "contrast");

    ASSERT_EQ(Run("--theme light --seconds 1.5"), 0) << Log();
    EXPECT_EQ(State()["theme"], "light");
    EXPECT_EQ(SavedTheme(folder / "save"), "contrast") << "--theme chooses for one run only";
    EXPECT_EQ(State()["errors"], 0) << Log();
}

// A name this version has no theme of (one a later version wrote) shows the default theme and stays
// saved as it was.
TEST_F(GameRun, AThemeThisVersionHasNotShowsTheDefaultAndStaysSaved) {
    const std::string text = R"({"version":3,"stats":{},"games":{},"theme":"sepia"})";
    std::ofstream(folder / "save" / "progress.json") << text;
    ASSERT_EQ(Run("--seconds 1.5"), 0) << Log();
    EXPECT_EQ(State()["theme"], "light");
    EXPECT_EQ(ReadFile(folder / "save" / "progress.json"), text);
    EXPECT_EQ(State()["errors"], 0) << Log();
}

} // namespace
} // namespace app::test
