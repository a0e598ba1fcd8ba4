// The screens of the history: the statistics form after some games and the replay screen it leads
// to (the best solve played back to the solved board at its stored time, nothing of the data
// folder changed by watching it), the session's average on the battle header, the deal code on the
// pause and win forms, and the cover's ways to a chosen deal.

#include "game_run_fixture.h"

#include "game/rules/daily_deal.h"
#include "game/rules/deal_code.h"
#include "game/state/history.h"

#include <numeric>

namespace app::test {
namespace {

constexpr const char* kIntoTheStatistics = "wait-scene CoverScene\n"
                                           "click Canvas/StatsButton\n"
                                           "wait-form StatsForm\n"
                                           "wait 0.5\n";

constexpr const char* kStart = "wait-scene BattleScene\n"
                               "click Canvas/StartButton\n"
                               "wait 0.2\n";

// A game dealt from the cover, paused, and its code copied from the pause form.
const std::string kCopyTheCodeOnPause = std::string("wait-scene CoverScene\n"
                                                    "click Canvas/PlayButton\n") +
                                        kStart +
                                        "click Canvas/Header/PauseButton\n"
                                        "wait-form PauseForm\n"
                                        "wait 0.5\n"
                                        "click Canvas/PauseForm(Clone)/Panel/DealHead/CopyButton\n";

class HistoryScreensRun : public GameRun {
protected:
    std::string SavedFiles() const {
        return ReadFile(folder / "save" / "gd.json") + ReadFile(folder / "save" / "progress.json") +
               ReadFile(folder / "save" / "history.json");
    }
};

TEST_F(HistoryScreensRun, TheStatisticsShowTheAveragesOfFiveAutoplayGames) {
    ASSERT_EQ(Run("--autoplay --rank 3 --games 5"), 0) << Log();
    ASSERT_EQ(Run(ScriptArgument(folder, "stats.txt", std::string(kIntoTheStatistics) + "quit\n")), 0)
        << Log();
    const nlohmann::json state = State();
    const nlohmann::json& averages = state["history"]["3"]["averages"];
    ASSERT_TRUE(averages["ao5"].is_number());
    const auto shown = [](double seconds) {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", seconds);
        return std::string(text);
    };
    std::vector<std::string> texts = state["texts"];
    const auto row = [&](const std::string& label) {
        const auto at = std::find(texts.begin(), texts.end(), label);
        return at != texts.end() && at + 1 != texts.end() ? *(at + 1) : std::string();
    };
    EXPECT_EQ(row("Best ao5"), shown(averages["bestAo5"]));
    EXPECT_EQ(row("ao5"), shown(averages["ao5"]));
    EXPECT_EQ(row("Best ao12"), "-") << "fewer than 12 solves";
    EXPECT_EQ(row("ao12"), "-");
    EXPECT_EQ(row("Replay best"), "-") << "the 3 x 3 column has a button, the others a dash";
}

TEST_F(HistoryScreensRun, TheHeaderCountsTheSessionsSolvesUpToFiveThenShowsTheirAverage) {
    ASSERT_EQ(Run("--autoplay --rank 3 --games 4"), 0) << Log();
    EXPECT_TRUE(HasText("ao5 4/5"));
    ASSERT_EQ(Run("--autoplay --rank 3 --games 5"), 0) << Log();
    const nlohmann::json state = State();
    const nlohmann::json& session = state["history"]["3"]["session"];
    ASSERT_EQ(session["solves"], 5) << "a new run, a new session";
    char line[32];
    std::snprintf(line, sizeof line, "ao5 %.1f", session["ao5"].get<double>());
    EXPECT_TRUE(HasText(line)) << line;
}

TEST_F(HistoryScreensRun, TheBestSolvePlaysBackToTheSolvedBoardAtItsTimeAndChangesNoFile) {
    ASSERT_EQ(Run("--autoplay --rank 3 --games 3"), 0) << Log();
    const Game::History history = *Game::ParseHistory(ReadFile(folder / "save" / "history.json"));
    const Game::Solve& best = *Game::BestSolve(history, 3);
    const std::string before = SavedFiles();
    ASSERT_EQ(Run(ScriptArgument(folder, "replay.txt",
                                 std::string(kIntoTheStatistics) +
                                     "click Canvas/StatsForm(Clone)/Panel/ReplayBest3\n"
                                     "wait-scene ReplayScene\n"
                                     "wait 0.5\n"
                                     "key S\n"
                                     "wait 10\n"
                                     "quit\n")),
              0)
        << Log();
    nlohmann::json state = State();
    EXPECT_EQ(state["scene"], "ReplayScene");
    EXPECT_EQ(state["errors"], 0) << Log();
    EXPECT_EQ(state["board"], nlohmann::json::parse("[[1,2,3],[4,5,6],[7,8,0]]"));
    EXPECT_EQ(state["moves"], best.moves);
    char time[16];
    std::snprintf(time, sizeof time, "%.1f", static_cast<double>(best.milliseconds) / 1000.0);
    EXPECT_TRUE(HasText(time)) << "the clock as it stopped";
    EXPECT_TRUE(HasText("2×")) << "S went to the next speed";
    EXPECT_TRUE(HasText("Again"));
    EXPECT_EQ(SavedFiles(), before) << "a replay saves nothing";

    // Two steps back from the end and one on, with the keys; Escape goes back to the cover.
    ASSERT_EQ(Run(ScriptArgument(folder, "steps.txt",
                                 std::string(kIntoTheStatistics) +
                                     "click Canvas/StatsForm(Clone)/Panel/ReplayLast3\n"
                                     "wait-scene ReplayScene\n"
                                     "wait 10\n"
                                     "key Left\nwait 0.1\nkey Left\nwait 0.1\nkey Right\n"
                                     "wait 0.5\n"
                                     "quit\n")),
              0)
        << Log();
    state = State();
    EXPECT_EQ(state["moves"], Game::LastSolve(history, 3)->moves - 1)
        << "two steps back from the end, one on";
    EXPECT_TRUE(HasText("Play")) << "a step pauses";
    ASSERT_EQ(Run(ScriptArgument(folder, "back.txt",
                                 std::string(kIntoTheStatistics) +
                                     "click Canvas/StatsForm(Clone)/Panel/ReplayLast3\n"
                                     "wait-scene ReplayScene\n"
                                     "key Escape\n"
                                     "wait-scene CoverScene\n"
                                     "wait-form StatsForm\n"
                                     "quit\n")),
              0)
        << Log() << "back from a replay, the statistics it was chosen on are open again";
    EXPECT_EQ(SavedFiles(), before);
}

TEST_F(HistoryScreensRun, TheCopyButtonsOfThePauseAndTheWinFormPutTheDealCodeOnTheClipboard) {
    ASSERT_EQ(Run(ScriptArgument(folder, "pause.txt",
                                 kCopyTheCodeOnPause + "wait 0.1\n"
                                                       "quit\n")),
              0)
        << Log();
    nlohmann::json state = State();
    const std::string code = state["deal"]["code"];
    EXPECT_EQ(state["clipboard"], code);
    EXPECT_TRUE(HasText(code));
    EXPECT_TRUE(HasText("Copied"));

    // A 6 x 6 deal one slide from solved, won with the keyboard.
    std::vector<int> cells(36);
    std::iota(cells.begin(), cells.end(), 1);
    cells[34] = 0;
    cells[35] = 35;
    const std::string won = Game::DealCode(*Game::Board::FromCells(6, cells));
    ASSERT_EQ(Run("--deal " + won + " " +
                  ScriptArgument(folder, "win.txt",
                                 "wait-scene CoverScene\n"
                                 "click Canvas/PlayButton\n"
                                 "wait-scene BattleScene\n"
                                 "click Canvas/StartButton\n"
                                 "wait 0.2\n"
                                 "key Left\n"
                                 "wait-form WinForm\n"
                                 "wait 1\n"
                                 "click Canvas/WinForm(Clone)/Panel/DealHead/CopyButton\n"
                                 "wait 0.1\n"
                                 "quit\n")),
              0)
        << Log();
    state = State();
    EXPECT_EQ(state["clipboard"], won);
    EXPECT_EQ(state["clipboard"].get<std::string>().size(), 30u);
}

// Each character of a code as a key press (what a script's letter and digit keys type).
std::string Typed(const std::string& code) {
    std::string keys;
    for (const char c : code) {
        keys += std::string("key ") + c + "\n";
    }
    return keys;
}

TEST_F(HistoryScreensRun, PlayACodeDealsItsBoardAndABadCodeSaysWhyOnTheForm) {
    const Game::Board board =
        *Game::Board::FromCells(4, {5, 1, 2, 3, 9, 6, 7, 4, 13, 10, 11, 8, 0, 14, 15, 12});
    const std::string code = Game::DealCode(board);
    ASSERT_EQ(Run(ScriptArgument(folder, "code.txt",
                                 "wait-scene CoverScene\n"
                                 "click Canvas/CodeButton\n"
                                 "wait-form CodeForm\n" +
                                     Typed(code) + "wait 0.1\nkey Return\n" + kStart + "quit\n")),
              0)
        << Log();
    nlohmann::json state = State();
    EXPECT_EQ(state["errors"], 0) << Log();
    EXPECT_EQ(state["rank"], 4);
    EXPECT_EQ(state["deal"]["code"], code);
    EXPECT_EQ(state["deal"]["kind"], "code");
    EXPECT_EQ(state["board"], nlohmann::json::parse("[[5,1,2,3],[9,6,7,4],[13,10,11,8],[0,14,15,12]]"));

    std::string mistyped = code;
    mistyped[3] = mistyped[3] == 'A' ? 'B' : 'A';
    ASSERT_EQ(Run(ScriptArgument(folder, "bad.txt",
                                 "wait-scene CoverScene\n"
                                 "click Canvas/CodeButton\n"
                                 "wait-form CodeForm\n"
                                 "key 7\nwait 0.1\nkey Return\nwait 0.2\n"
                                 "key Backspace\n" +
                                     Typed(mistyped) +
                                     "wait 0.1\nclick Canvas/CodeForm(Clone)/Panel/PlayButton\n"
                                     "wait 0.2\nquit\n")),
              0)
        << Log();
    state = State();
    EXPECT_EQ(state["errors"], 0) << Log();
    EXPECT_EQ(state["scene"], "CoverScene") << "the form stays open";
    EXPECT_EQ(state["forms"], nlohmann::json::array({"CodeForm(Clone)"}));
    EXPECT_TRUE(HasText("One of its characters is mistyped.")) << state["texts"];

    ASSERT_EQ(Run(ScriptArgument(folder, "rank.txt",
                                 "wait-scene CoverScene\n"
                                 "click Canvas/CodeButton\n"
                                 "wait-form CodeForm\n"
                                 "key 7\nwait 0.1\nkey Return\nwait 0.2\nquit\n")),
              0)
        << Log();
    EXPECT_TRUE(HasText("A code begins with its board size, 3 to 6.")) << State()["texts"];
}

// The code copied on the pause form, pasted into "Play a code" with Ctrl+V, deals the same board.
TEST_F(HistoryScreensRun, ACopiedCodePastedIntoPlayACodeDealsTheSameBoard) {
    ASSERT_EQ(Run(ScriptArgument(folder, "paste.txt",
                                 kCopyTheCodeOnPause +
                                     "click Canvas/PauseForm(Clone)/Panel/MenuButton\n"
                                     "wait-scene CoverScene\n"
                                     "click Canvas/CodeButton\n"
                                     "wait-form CodeForm\n"
                                     "key Ctrl+V\n"
                                     "wait 0.1\n"
                                     "key Return\n" +
                                     kStart + "quit\n")),
              0)
        << Log();
    const nlohmann::json state = State();
    EXPECT_EQ(state["errors"], 0) << Log();
    EXPECT_EQ(state["deal"]["kind"], "code");
    EXPECT_EQ(state["deal"]["code"], state["clipboard"]);
}

TEST_F(HistoryScreensRun, DailyOnTheCoverDealsTheSameBoardTwiceOnOneDay) {
    const std::string daily = ScriptArgument(folder, "daily.txt",
                                             "wait-scene CoverScene\n"
                                             "click Canvas/DailyButton\n" +
                                                 std::string(kStart) + "quit\n");
    ASSERT_EQ(Run("--date 2025-03-14 " + daily), 0) << Log();
    const nlohmann::json first = State();
    ASSERT_EQ(Run("--date 2025-03-14 " + daily), 0) << Log();
    const nlohmann::json second = State();
    EXPECT_EQ(first["deal"]["code"], Game::DealCode(Game::DailyDeal(*Game::ParseIsoDate("2025-03-14"), 3)));
    EXPECT_EQ(first["deal"]["kind"], "daily");
    EXPECT_EQ(second["deal"], first["deal"]);
    EXPECT_EQ(second["board"], first["board"]);
}

TEST_F(HistoryScreensRun, TheCoversSwitchDealsRandomStatesAndIsKept) {
    const std::string play = ScriptArgument(folder, "play.txt",
                                            "wait-scene CoverScene\n"
                                            "click Canvas/PlayButton\n" +
                                                std::string(kStart) + "quit\n");
    ASSERT_EQ(Run(play), 0) << Log();
    EXPECT_EQ(State()["deal"]["kind"], "classic") << "the classic walk by default";
    ASSERT_EQ(Run(ScriptArgument(folder, "switch.txt",
                                 "wait-scene CoverScene\n"
                                 "click Canvas/RandomSwitch\n"
                                 "wait 0.1\n"
                                 "click Canvas/PlayButton\n" +
                                     std::string(kStart) + "quit\n")),
              0)
        << Log();
    EXPECT_EQ(State()["deal"]["kind"], "random");
    EXPECT_EQ(State()["progress"]["randomStateDeals"], true);
    ASSERT_EQ(Run(play), 0) << Log();
    EXPECT_EQ(State()["deal"]["kind"], "random") << "kept for the next run";
}

} // namespace
} // namespace app::test
