// Runs the real executable headless on the real built content, as a player's session would go.

#include "game_run_fixture.h"

#include <pwd.h>

#include <algorithm>
#include <iterator>

namespace app::test {
namespace {

// Compared with the file character by character, so the order of the keys, the 0.0 form and the
// absence of a final newline all count.
constexpr const char* kFirstRun =
    R"({"rts":{"3":0.0,"4":0.0,"5":0.0,"6":0.0},"Rank":3,"MusicEnable":true,"SoundEnable":true})";

TEST_F(GameRun, FirstStartWaitsForTheFrameworkThenShowsTheCoverAndWritesTheDefaults) {
    ASSERT_EQ(Run("--seconds 0.5"), 0) << Log();
    EXPECT_EQ(State()["scene"], "PreloadScene")
        << "the cover comes at least 0.5 s after the assets are ready";
    ASSERT_EQ(Run("--seconds 1.5"), 0) << Log();
    EXPECT_EQ(State()["scene"], "CoverScene");
    EXPECT_EQ(SaveFile(), kFirstRun);
    EXPECT_EQ(State()["errors"], 0) << Log();
    EXPECT_TRUE(HasText("Play"));
    EXPECT_TRUE(HasText("-")) << "no best time yet";
}

TEST_F(GameRun, AutoplayWinsAndStoresTheRecordForRanksThreeAndSix) {
    for (int rank : {3, 6}) {
        ASSERT_EQ(Run("--autoplay --rank " + std::to_string(rank)), 0) << Log();
        const nlohmann::json state = State();
        EXPECT_EQ(state["scene"], "BattleScene");
        EXPECT_EQ(state["rank"], rank);
        EXPECT_EQ(state["forms"], nlohmann::json::array({"WinForm(Clone)"}));
        const float record = state["GD"]["rts"][std::to_string(rank)];
        EXPECT_GT(record, 0.0f);
        // Rounding to one decimal moves a time by at most 0.05, e.g. 12.34 to 12.3 is 0.04; the
        // extra 0.001 absorbs float error.
        EXPECT_NEAR(record, state["gameTime"].get<float>(), 0.051f) << "the time rounded to one decimal";
        EXPECT_FLOAT_EQ(nlohmann::json::parse(SaveFile())["rts"][std::to_string(rank)].get<float>(), record);
        EXPECT_EQ(state["errors"], 0) << Log();
    }
}

// With walks of one step every deal comes out solved (rank 3 keeps its tenth shuffle as it is):
// the board takes it, and autoplay wins it with a tile slid out and back.
TEST_F(GameRun, ADealThatComesOutSolvedIsPlayedAndAutoplayWinsItInTwoTouches) {
    const fs::path assets = CopyAssetsWithSolvedDeals(folder);
    for (int rank : {3, 6}) {
        SCOPED_TRACE(rank);
        ASSERT_EQ(Run("--assets " + assets.string() + " --autoplay --games 2 --rank " + std::to_string(rank)),
                  0)
            << Log();
        const nlohmann::json state = State();
        EXPECT_EQ(state["forms"], nlohmann::json::array({"WinForm(Clone)"}));
        EXPECT_EQ(state["moves"], 2);
        const nlohmann::json stats = state["progress"]["stats"][std::to_string(rank)];
        EXPECT_EQ(stats["started"], 2);
        EXPECT_EQ(stats["won"], 2);
        EXPECT_EQ(stats["fewestMoves"], 2);
        EXPECT_EQ(state["errors"], 0) << Log();
    }
}

TEST_F(GameRun, EveryThirdPressOfTheWinFormShowsAnInterstitialAndTheGamesGoOn) {
    // Four games in a row need three presses of the win form between them, and the third is the
    // one that brings the ad.
    ASSERT_EQ(Run("--autoplay --rank 3 --games 4 --verbose"), 0) << Log();
    EXPECT_NE(Log().find("InterstitialAd alias=passlevel opened"), std::string::npos) << Log();
    EXPECT_EQ(State()["forms"], nlohmann::json::array({"WinForm(Clone)"})) << "the fourth game was won too";
}

TEST_F(GameRun, PauseFormHoldsTheClockAndLeadsBackToTheCover) {
    std::ofstream(folder / "pause.txt") << "wait-scene CoverScene\n"
                                           "click Canvas/PlayButton\n"
                                           "wait-scene BattleScene\n"
                                           "click Canvas/StartButton\n"
                                           "wait 0.2\n"
                                           "click Canvas/Header/PauseButton\n"
                                           "wait-form PauseForm\n"
                                           "wait 2\n";
    ASSERT_EQ(Run("--script " + (folder / "pause.txt").string()), 0) << Log();
    EXPECT_EQ(State()["forms"], nlohmann::json::array({"PauseForm(Clone)"}));
    EXPECT_EQ(State()["gameTime"], 0.0) << "no tile was touched, and the form holds the clock";

    std::ofstream(folder / "menu.txt") << "wait-scene CoverScene\n"
                                          "click Canvas/PlayButton\n"
                                          "wait-scene BattleScene\n"
                                          "click Canvas/Header/PauseButton\n"
                                          "wait-form PauseForm\n"
                                          "wait 0.5\n"
                                          "click Canvas/PauseForm(Clone)/Panel/MenuButton\n"
                                          "wait-scene CoverScene\n";
    ASSERT_EQ(Run("--script " + (folder / "menu.txt").string()), 0) << Log();
    EXPECT_EQ(State()["scene"], "CoverScene");
    EXPECT_EQ(State()["pauseUpdate"], true);
}

TEST_F(GameRun, LanguageFollowsTheSystemLanguage) {
    ASSERT_EQ(Run("--seconds 1.5 --lang zh_CN"), 0) << Log();
    EXPECT_TRUE(HasText("开始游戏"));
    // The folder still holds the save of the Chinese run, so this also shows that the language is
    // not carried over from it.
    ASSERT_EQ(Run("--seconds 1.5 --lang zh_TW"), 0) << Log();
    EXPECT_TRUE(HasText("Play")) << "traditional Chinese systems get English";
}

TEST_F(GameRun, StoredRankIsSelectedOnTheCoverWithoutWritingTheFile) {
    // Just one key is stored: comparing the whole file afterwards shows that the missing defaults
    // were not filled in on disk.
    const std::string stored = R"({"Rank":5})";
    std::ofstream(folder / "save" / "gd.json", std::ios::binary) << stored;
    ASSERT_EQ(Run("--seconds 1.5"), 0) << Log();
    EXPECT_TRUE(HasText("5 × 5"));
    EXPECT_EQ(State()["rank"], 5);
    EXPECT_EQ(SaveFile(), stored);
}

// A Rank that is no board size leaves the size list at its first entry and the board size as it
// was; the best time shown is that of the stored Rank, none. Both values, and a best time no game
// can beat, are kept in the file as they were read.
TEST_F(GameRun, AStoredRankThatIsNoBoardSizeAndATinyBestTimeAreKeptAsRead) {
    const std::string stored =
        R"({"rts":{"3":0.01,"4":0.0,"5":0.0,"6":0.0},"Rank":7,"MusicEnable":true,"SoundEnable":true})";
    std::ofstream(folder / "save" / "gd.json", std::ios::binary) << stored;
    ASSERT_EQ(Run("--seconds 1.5"), 0) << Log();
    nlohmann::json state = State();
    EXPECT_EQ(state["scene"], "CoverScene");
    EXPECT_EQ(state["rank"], 3);
    EXPECT_EQ(state["GD"]["Rank"], 7);
    EXPECT_TRUE(HasText("3 × 3")) << "the size list as the scene has it";
    EXPECT_TRUE(HasText("-")) << "no best time for a rank of 7";
    EXPECT_FALSE(HasText("0.0")) << "not the best time of 3 x 3";
    EXPECT_EQ(SaveFile(), stored);
    EXPECT_EQ(state["errors"], 0) << Log();

    // Music off saves the file; the game goes on at the board size it had.
    ASSERT_EQ(
        Run(ScriptArgument(folder, "save.txt",
                           "wait-scene CoverScene\nwait 0.3\nclick Canvas/AudioPanel/MusicOn\nwait 0.2\n"
                           "click Canvas/PlayButton\nwait-scene BattleScene\nwait 0.3\n")),
        0)
        << Log();
    state = State();
    EXPECT_EQ(
        SaveFile(),
        R"({"rts":{"3":0.01,"4":0.0,"5":0.0,"6":0.0},"Rank":7,"MusicEnable":false,"SoundEnable":true})");
    EXPECT_EQ(state["rank"], 3);
    EXPECT_EQ(state["board"].size(), 3u);
    const nlohmann::json& texts = state["texts"];
    const auto best = std::find(texts.begin(), texts.end(), "Best");
    ASSERT_NE(best, texts.end()) << texts;
    EXPECT_EQ(*std::next(best), "0.0") << "the best time of 3 x 3, 0.01 s, as the clock shows it";
    EXPECT_EQ(state["errors"], 0) << Log();
}

TEST_F(GameRun, BadFlagsAndFoldersExitWithTwo) {
    EXPECT_EQ(Run("--frames zero"), 2);
    EXPECT_EQ(Run("--assets /nonexistent/folder"), 2);
    EXPECT_NE(Log().find("no game data in /nonexistent/folder"), std::string::npos) << Log();
}

TEST_F(GameRun, WithoutADisplayAWindowedRunSaysHowToRunHeadlessAndExitsWithTwo) {
    ASSERT_EQ(RunWith("env -u DISPLAY -u WAYLAND_DISPLAY", "--seconds 1"), 2);
    EXPECT_EQ(Log(), "slidepuzzle: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is "
                     "set); run with --headless to play without one\n");
    EXPECT_FALSE(fs::exists(folder / "save" / "gd.json")) << "the game did not start";
    EXPECT_EQ(RunWith("env -u DISPLAY -u WAYLAND_DISPLAY", "--headless --seconds 1"), 0) << Log();
}

// Without HOME the account's home folder comes from the user database; an account that has none
// there plays without saving, says so in one line and writes nothing where it was started from.
// Only root can run the game as an account the system does not know.
TEST_F(GameRun, WithoutAHomeFolderTheGameSaysSoAndWritesNothingWhereItWasStarted) {
    if (::geteuid() != 0 || std::system("command -v setpriv >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "needs root and setpriv to run as an account without a home folder";
    }
    uid_t stranger = 54321;
    while (::getpwuid(stranger) != nullptr) {
        ++stranger;
    }
    const fs::path startedIn = folder / "started-in";
    fs::create_directories(startedIn);
    fs::permissions(folder, fs::perms::all);
    fs::permissions(startedIn, fs::perms::all);
    // The build tree may lie in a folder only its owner can enter: the stranger plays a copy laid out
    // as one, beside an installed data folder it may not look into (which the game then passes over).
    const fs::path game = folder / "game";
    fs::create_directories(game / "app");
    fs::copy_file(fs::path(SLIDEPUZZLE_BINARY_DIR) / "app" / "slidepuzzle", game / "app" / "slidepuzzle");
    fs::copy(fs::path(SLIDEPUZZLE_BINARY_DIR) / "data", game / "data", fs::copy_options::recursive);
    const fs::path closed = (game / "app" / SLIDEPUZZLE_DATA_FROM_BIN).lexically_normal();
    fs::create_directories(closed);
    fs::permissions(closed.parent_path(), fs::perms::owner_all);
    const std::string id = std::to_string(stranger);
    const std::string asStranger =
        "env -u HOME -u XDG_DATA_HOME setpriv --reuid " + id + " --regid " + id + " --clear-groups ";
    if (std::system((asStranger + "test -x " + (game / "app" / "slidepuzzle").string()).c_str()) != 0) {
        GTEST_SKIP() << "an account without a home cannot reach " << game << " (a folder above it is closed)";
    }
    const std::string command = "cd " + startedIn.string() + " && " + asStranger +
                                (game / "app" / "slidepuzzle").string() + " --headless --seconds 1 2> " +
                                (folder / "log.txt").string();
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    const std::string log = Log();
    EXPECT_EQ(WEXITSTATUS(status), 0) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_TRUE(log.ends_with("; playing without saving\n")) << log;
    EXPECT_TRUE(fs::is_empty(startedIn));
}

} // namespace
} // namespace app::test
