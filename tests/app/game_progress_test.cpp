// What the game keeps between runs beside gd.json: games left and taken up again, statistics, and
// save folders of older versions without the new file.

#include "game_run_fixture.h"

#include "game/rules/clock_text.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <limits>
#include <map>
#include <thread>

namespace app::test {
namespace {

constexpr const char* kIntoARankThreeGame = "wait-scene CoverScene\n"
                                            "click Canvas/PlayButton\n"
                                            "wait-scene BattleScene\n";
// The shuffle leaves the empty cell at the bottom right: the tile left of it always slides.
constexpr const char* kStartAndSlide = "click Canvas/StartButton\n"
                                       "wait 0.2\n"
                                       "tap 360 950\n"
                                       "wait 1.3\n";

class GameProgressRun : public GameRun {
protected:
    std::string ProgressFile() const { return ReadFile(folder / "save" / "progress.json"); }
};

TEST_F(GameProgressRun, AGameLeftInAnyWayIsTakenUpAgainWithItsBoardClockAndMoves) {
    const struct {
        const char* way;
        const char* leave;
    } ways[] = {
        {"the window closed", ""},
        {"quit from the pause form", "click Canvas/Header/PauseButton\nwait-form PauseForm\nwait 0.5\nclick "
                                     "Canvas/PauseForm(Clone)/Panel/QuitButton\n"
                                     "wait 1\n"},
        {"the menu of the pause form",
         "click Canvas/Header/PauseButton\nwait-form PauseForm\nwait 0.5\nclick "
         "Canvas/PauseForm(Clone)/Panel/MenuButton\n"
         "wait-scene CoverScene\n"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        fs::remove(folder / "save" / "progress.json");
        ASSERT_EQ(Run(ScriptArgument(folder, "leave.txt",
                                     std::string(kIntoARankThreeGame) + kStartAndSlide + way.leave)),
                  0)
            << Log();
        const nlohmann::json left = State();
        ASSERT_EQ(left["moves"].is_null() ? 1 : left["moves"].get<int>(), 1);
        const nlohmann::json kept = nlohmann::json::parse(ProgressFile())["games"]["3"];
        ASSERT_TRUE(kept.is_object()) << ProgressFile();
        EXPECT_EQ(kept["moves"], 1);

        ASSERT_EQ(
            Run(ScriptArgument(folder, "resume.txt",
                               std::string(kIntoARankThreeGame) + "wait 0.3\nclick Canvas/ContinueButton\n"
                                                                  "wait 0.5\n")),
            0)
            << Log();
        const nlohmann::json resumed = State();
        EXPECT_EQ(resumed["board"], kept["board"]);
        EXPECT_EQ(resumed["moves"], 1);
        EXPECT_FLOAT_EQ(resumed["gameTime"].get<float>(), kept["time"].get<float>())
            << "the clock waits for the next touch";
        EXPECT_EQ(resumed["pauseUpdate"], false) << "playable";
        EXPECT_TRUE(HasText("Restart"));
        EXPECT_FALSE(HasText("Continue"));
        EXPECT_EQ(resumed["progress"]["stats"]["3"]["started"], 1) << "taken up, not started again";
        EXPECT_EQ(resumed["errors"], 0) << Log();
    }
}

// Back on the battle screen after Pause, Menu and Play: the board is built as always, solved and
// inert under the start button, and the game left is offered beside it with its time and moves.
TEST_F(GameProgressRun, AGameLeftIsOfferedBesideStartOnASolvedInertBoard) {
    const std::string script = std::string(kIntoARankThreeGame) + kStartAndSlide +
                               "click Canvas/Header/PauseButton\nwait-form PauseForm\nwait 0.5\n"
                               "click Canvas/PauseForm(Clone)/Panel/MenuButton\nwait-scene CoverScene\n"
                               "wait 0.3\nclick Canvas/PlayButton\nwait-scene BattleScene\nwait 0.5\n";
    ASSERT_EQ(Run(ScriptArgument(folder, "back.txt", script)), 0) << Log();
    const nlohmann::json state = State();
    EXPECT_EQ(state["board"], nlohmann::json::parse("[[1,2,3],[4,5,6],[7,8,0]]"));
    EXPECT_EQ(state["pauseUpdate"], true) << "inert until a button is pressed";
    EXPECT_EQ(state["moves"], 0);
    EXPECT_EQ(state["gameTime"], 0.0);
    const nlohmann::json kept = state["progress"]["games"]["3"];
    ASSERT_TRUE(kept.is_object()) << state["progress"];
    EXPECT_EQ(kept["moves"], 1);
    EXPECT_TRUE(HasText("Start"));
    EXPECT_TRUE(HasText("Continue"));
    EXPECT_TRUE(HasText(Game::ClockText(kept["time"].get<float>()) + " s · 1 move")) << state["texts"];
    EXPECT_FALSE(HasText("Restart"));

    std::map<std::string, nlohmann::json> buttons;
    for (const auto& shown : state["layout"]) {
        if (shown["kind"] == "button") {
            buttons[shown["path"]] = shown["rect"];
        }
    }
    ASSERT_TRUE(buttons.contains("Canvas/StartButton")) << state["layout"];
    ASSERT_TRUE(buttons.contains("Canvas/ContinueButton")) << state["layout"];
    const nlohmann::json& start = buttons["Canvas/StartButton"];
    const nlohmann::json& resume = buttons["Canvas/ContinueButton"];
    EXPECT_EQ(start["y"], resume["y"]) << "one row";
    EXPECT_EQ(start["w"], resume["w"]);
    EXPECT_LE(resume["x"].get<int>() + resume["w"].get<int>(), start["x"].get<int>()) << "side by side";
    EXPECT_EQ(state["errors"], 0) << Log();
}

// Start asks first; Escape keeps the game offered, the confirmation drops it for a new deal.
TEST_F(GameProgressRun, StartInsteadOfTheGameLeftDealsANewGameAndForgetsIt) {
    ASSERT_EQ(Run(ScriptArgument(folder, "leave.txt", std::string(kIntoARankThreeGame) + kStartAndSlide)), 0)
        << Log();
    const std::string ask = std::string(kIntoARankThreeGame) +
                            "wait 0.3\nclick Canvas/StartButton\nwait-form ConfirmForm\nwait 0.3\n";
    ASSERT_EQ(Run(ScriptArgument(folder, "cancel.txt", ask + "key Escape\nwait 0.5\n")), 0) << Log();
    nlohmann::json state = State();
    EXPECT_EQ(state["forms"], nlohmann::json::array());
    EXPECT_EQ(state["pauseUpdate"], true) << "nothing dealt";
    EXPECT_TRUE(HasText("Continue"));
    EXPECT_EQ(state["progress"]["games"].size(), 1u);

    ASSERT_EQ(Run(ScriptArgument(folder, "new.txt",
                                 ask + "click Canvas/ConfirmForm(Clone)/Panel/ConfirmButton\nwait 0.5\n")),
              0)
        << Log();
    state = State();
    EXPECT_EQ(state["forms"], nlohmann::json::array());
    EXPECT_EQ(state["moves"], 0);
    EXPECT_EQ(state["gameTime"], 0.0);
    EXPECT_EQ(state["pauseUpdate"], false);
    EXPECT_EQ(state["board"][2][2], 0) << "a new shuffle";
    EXPECT_FALSE(HasText("Continue"));
    EXPECT_EQ(state["progress"]["games"], nlohmann::json::object());
    EXPECT_EQ(state["progress"]["stats"]["3"]["started"], 2);
    EXPECT_EQ(nlohmann::json::parse(ProgressFile())["games"], nlohmann::json::object());
}

TEST_F(GameProgressRun, AutoplayStartsANewGameWhereAGameLeftIsOffered) {
    ASSERT_EQ(Run(ScriptArgument(folder, "leave.txt", std::string(kIntoARankThreeGame) + kStartAndSlide)), 0)
        << Log();
    ASSERT_EQ(Run("--autoplay --rank 3"), 0) << Log();
    EXPECT_EQ(State()["progress"]["stats"]["3"]["won"], 1);
    EXPECT_EQ(State()["progress"]["stats"]["3"]["started"], 2);
}

TEST_F(GameProgressRun, StatisticsCountAutoplayedGamesAndShowOnTheCover) {
    ASSERT_EQ(Run("--autoplay --rank 4 --games 3"), 0) << Log();
    const nlohmann::json stats = State()["progress"]["stats"]["4"];
    EXPECT_EQ(stats["started"], 3);
    EXPECT_EQ(stats["won"], 3);
    const int fewest = stats["fewestMoves"];
    EXPECT_GT(fewest, 0);
    EXPECT_GT(stats["wonSeconds"].get<double>(), 0.0);
    EXPECT_TRUE(HasText(std::to_string(State()["moves"].get<int>()))) << "the win form shows the moves";

    nlohmann::json stored = nlohmann::json::parse(SaveFile());
    stored["Rank"] = 4; // the cover opens on the rank played
    std::ofstream(folder / "save" / "gd.json", std::ios::binary) << stored.dump();
    ASSERT_EQ(
        Run(ScriptArgument(folder, "stats.txt",
                           "wait-scene CoverScene\nwait 0.3\nclick Canvas/StatsButton\nwait-form StatsForm\n"
                           "wait 0.5\n")),
        0)
        << Log();
    EXPECT_TRUE(HasText("Won 3 of 3 · fewest moves " + std::to_string(fewest))) << State()["texts"];
    EXPECT_EQ(State()["forms"], nlohmann::json::array({"StatsForm(Clone)"}));
    EXPECT_TRUE(HasText("Fewest moves"));
    EXPECT_TRUE(HasText(std::to_string(fewest)));
}

TEST_F(GameProgressRun, AFirstWinIsANewBest) {
    ASSERT_EQ(Run("--autoplay --rank 3 --lang zh_CN"), 0) << Log();
    EXPECT_TRUE(HasText("新的最佳用时！\n新的最少步数！")) << "both records fall" << State()["texts"];
    EXPECT_TRUE(HasText("步数"));
}

TEST_F(GameProgressRun, AnOlderSaveFolderWithoutTheNewFileKeepsItsRecordsAndGdJsonItsShape) {
    const std::string older =
        R"({"rts":{"3":12.3,"4":0.0,"5":0.0,"6":0.0},"Rank":3,"MusicEnable":false,"SoundEnable":true})";
    std::ofstream(folder / "save" / "gd.json", std::ios::binary) << older;
    ASSERT_EQ(Run("--seconds 1.5"), 0) << Log();
    EXPECT_TRUE(HasText("12.3"));
    EXPECT_TRUE(HasText("No games played yet"));
    EXPECT_FALSE(fs::exists(folder / "save" / "progress.json")) << "nothing to keep yet";
    EXPECT_EQ(SaveFile(), older);

    ASSERT_EQ(Run("--autoplay --rank 3"), 0) << Log();
    const nlohmann::ordered_json saved = nlohmann::ordered_json::parse(SaveFile());
    std::vector<std::string> members;
    for (const auto& [key, value] : saved.items()) {
        members.push_back(key);
    }
    EXPECT_EQ(members, (std::vector<std::string>{"rts", "Rank", "MusicEnable", "SoundEnable"}))
        << "gd.json keeps its members; the new records are beside it";
    EXPECT_EQ(nlohmann::json::parse(ProgressFile())["stats"]["3"]["won"], 1);
    EXPECT_EQ(State()["errors"], 0) << Log();
}

// A closed terminal (SIGHUP) or a request to stop (SIGTERM, SIGINT) ends the run as closing the
// window does: the game in play is kept.
TEST_F(GameProgressRun, AGameEndedByASignalIsKept) {
    for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
        SCOPED_TRACE(::strsignal(signal));
        fs::remove(folder / "save" / "progress.json");
        const fs::path ready = folder / "ready.png";
        fs::remove(ready);
        const fs::path script = folder / "signal.txt";
        std::ofstream(script) << kIntoARankThreeGame << kStartAndSlide << "screenshot " << ready.string()
                              << "\nkeep-running\n";
        const std::string game = std::string(SLIDEPUZZLE_BINARY_DIR) + "/app/slidepuzzle";
        const std::string save = (folder / "save").string();
        const std::string scriptPath = script.string();
        const char* argv[] = {game.c_str(), "--headless",       "--data-dir", save.c_str(),
                              "--script",   scriptPath.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, (folder / "log.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        ASSERT_EQ(::posix_spawn(&pid, game.c_str(), &actions, nullptr, const_cast<char**>(argv), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The script has slid a tile once the screenshot is there; the game then runs until stopped.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fs::exists(ready) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(fs::exists(ready)) << Log();
        ::kill(pid, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal\n" << Log();
        EXPECT_EQ(WEXITSTATUS(status), 0) << Log();
        ASSERT_TRUE(fs::exists(folder / "save" / "progress.json")) << Log();
        EXPECT_EQ(nlohmann::json::parse(ProgressFile())["games"]["3"]["moves"], 1) << ProgressFile();
    }
}

// The counts stop at the largest int: the file written then reads back at the next start, where a
// wrapped count once sent every statistic and kept game to progress.json.bad.
TEST_F(GameProgressRun, CountsAtTheLargestIntStayThereAndTheFileReadsBackAtTheNextStart) {
    const std::string most = std::to_string(std::numeric_limits<int>::max());
    std::ofstream(folder / "save" / "progress.json", std::ios::binary)
        << R"({"stats":{"3":{"started":)" + most + R"(,"won":)" + most +
               R"(}},"games":{"3":{"board":[[1,2,3],[4,5,6],[0,7,8]],"time":1.5,"moves":)" + most + "}}}";
    ASSERT_EQ(
        Run(ScriptArgument(folder, "resume.txt",
                           std::string(kIntoARankThreeGame) +
                               "wait 0.3\nclick Canvas/ContinueButton\nwait 0.5\ntap 360 950\nwait 1.3\n")),
        0)
        << Log();
    EXPECT_EQ(nlohmann::json::parse(ProgressFile())["games"]["3"]["moves"].dump(), most) << ProgressFile();

    ASSERT_EQ(Run("--autoplay --rank 3"), 0) << Log();
    ASSERT_EQ(Run("--seconds 0.5"), 0) << Log();
    EXPECT_FALSE(fs::exists(folder / "save" / "progress.json.bad")) << Log();
    const nlohmann::json stats = State()["progress"]["stats"]["3"];
    EXPECT_EQ(stats["started"].dump(), most);
    EXPECT_EQ(stats["won"].dump(), most);
    EXPECT_EQ(State()["errors"], 0) << Log();
}

} // namespace
} // namespace app::test
