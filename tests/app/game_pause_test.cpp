// The pause form's switches in whole runs: music and sound as on the cover, saved in gd.json at
// once; "keep showing hints", saved in progress.json, marks the next tile after every move.

#include "game_run_fixture.h"

namespace app::test {
namespace {

constexpr const char* kPaused =
    "wait-scene CoverScene\nkey Return\nwait-scene BattleScene\nkey Space\nwait 0.3\n"
    "key Escape\nwait-form PauseForm\nwait 0.5\n";

bool ShowsHint(const nlohmann::json& state) {
    for (const auto& text : state["texts"]) {
        if (text.get<std::string>().ends_with("moves to go") || text == "1 move to go") {
            return true;
        }
    }
    return false;
}

// A click on the music switch, then Tab goes on from it to the sound switch.
TEST_F(GameRun, ThePauseFormSwitchesMusicAndSoundAsTheCoverDoes) {
    ASSERT_EQ(
        Run(ScriptArgument(folder, "mute.txt",
                           std::string(kPaused) + "click Canvas/PauseForm(Clone)/Panel/AudioPanel/MusicOn\n"
                                                  "wait 0.2\nkey Tab\nkey Return\nwait 0.2\n")),
        0)
        << Log();
    nlohmann::json state = State();
    EXPECT_EQ(state["focus"], "Canvas/PauseForm(Clone)/Panel/AudioPanel/SoundOff");
    nlohmann::json saved = nlohmann::json::parse(SaveFile());
    EXPECT_EQ(saved["MusicEnable"], false);
    EXPECT_EQ(saved["SoundEnable"], false);

    ASSERT_EQ(Run(ScriptArgument(folder, "cover.txt", "wait-scene CoverScene\nwait 0.2\n")), 0) << Log();
    std::set<std::string> buttons;
    state = State();
    for (const nlohmann::json& shown : state["layout"]) {
        if (shown["kind"] == "button") {
            buttons.insert(shown["path"].get<std::string>());
        }
    }
    EXPECT_TRUE(buttons.contains("Canvas/AudioPanel/MusicOff")) << state["layout"];
    EXPECT_TRUE(buttons.contains("Canvas/AudioPanel/SoundOff"));
    EXPECT_EQ(state["errors"], 0) << Log();
}

TEST_F(GameRun, KeepShowingHintsMarksTheNextTileAfterEveryMoveAndIsKept) {
    const std::string switchOn =
        std::string(kPaused) + "click Canvas/PauseForm(Clone)/Panel/HintSwitch\nwait 0.2\n";
    ASSERT_EQ(Run(ScriptArgument(folder, "on.txt", switchOn + "key Escape\nwait 0.5\n")), 0) << Log();
    EXPECT_TRUE(ShowsHint(State())) << "marked as the game goes on" << State()["texts"];
    EXPECT_EQ(nlohmann::json::parse(ReadFile(folder / "save" / "progress.json"))["keepShowingHints"], true);

    // Kept for the next run: the first position is marked at Start, and the next after a slide.
    ASSERT_EQ(Run(ScriptArgument(folder, "next.txt",
                                 "wait-scene CoverScene\nkey Return\nwait-scene BattleScene\n"
                                 "key Space\nwait 0.5\n")),
              0)
        << Log();
    EXPECT_TRUE(ShowsHint(State())) << State()["texts"];
    ASSERT_EQ(Run(ScriptArgument(folder, "move.txt",
                                 "wait-scene CoverScene\nkey Return\nwait-scene BattleScene\n"
                                 "key Space\nwait 0.5\nkey Down\nwait 0.5\n")),
              0)
        << Log();
    EXPECT_TRUE(ShowsHint(State())) << State()["texts"];
    EXPECT_EQ(State()["moves"], 1);

    // Off again: a slide leaves no mark. (The game left above would be offered; none is kept here.)
    std::ofstream(folder / "save" / "progress.json")
        << R"({"version":3,"stats":{},"games":{},"keepShowingHints":true})";
    ASSERT_EQ(Run(ScriptArgument(folder, "off.txt", switchOn + "key Escape\nwait 0.5\nkey Down\nwait 0.5\n")),
              0)
        << Log();
    EXPECT_FALSE(ShowsHint(State())) << State()["texts"];
    EXPECT_EQ(nlohmann::json::parse(ReadFile(folder / "save" / "progress.json")).contains("keepShowingHints"),
              false);
    EXPECT_EQ(State()["errors"], 0) << Log();
}

} // namespace
} // namespace app::test
