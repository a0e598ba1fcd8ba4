// Every solve kept between runs: the history, its export, replays of what the autoplay won, deals
// chosen on the command line, and save folders of older versions without the history.

#include "game_run_fixture.h"

#include "game/rules/daily_deal.h"
#include "game/rules/deal_code.h"
#include "game/state/history.h"

namespace app::test {
namespace {

constexpr const char* kIntoADealtGame = "wait-scene CoverScene\n"
                                        "click Canvas/PlayButton\n"
                                        "wait-scene BattleScene\n"
                                        "click Canvas/StartButton\n"
                                        "wait 0.2\n";

class GameHistoryRun : public GameRun {
protected:
    fs::path HistoryPath() const { return folder / "save" / "history.json"; }
    // Read as text: loading it would claim the data folder for this process, and the game's next
    // run would then play without saving.
    Game::History StoredHistory() const {
        return Game::ParseHistory(ReadFile(HistoryPath())).value_or(Game::History{});
    }
};

// Each solve's moves replay, from its deal, under the game's rules, to the solved board at the
// time the game stopped its clock: checked for all 200 solves, each while its moves are kept (the
// newest 100 of a size and the records).
TEST_F(GameHistoryRun, EverySolveOfATwoHundredGameAutoplayReplaysToItsStoredTime) {
    int replayed = 0;
    for (int run = 1; run <= 2; ++run) {
        ASSERT_EQ(Run("--autoplay --rank 3 --games 100"), 0) << Log();
        const Game::History history = StoredHistory();
        const std::vector<Game::Solve>& solves = Game::SolvesOf(history, 3);
        ASSERT_EQ(solves.size(), static_cast<std::size_t>(100 * run));
        for (const Game::Solve& solve : solves) {
            if (solve.ordinal <= 100 * (run - 1)) {
                continue; // replayed after the run that played it
            }
            ASSERT_FALSE(solve.moveLog.empty()) << solve.ordinal;
            std::optional<Game::Replay> replay = Game::ReplayOf(solve, 3);
            ASSERT_TRUE(replay) << "solve " << solve.ordinal << " " << solve.dealCode << " " << solve.moveLog;
            while (!replay->Finished()) {
                replay->Advance(1.0 / 60.0);
            }
            EXPECT_TRUE(replay->Position().IsComplete()) << solve.ordinal;
            EXPECT_EQ(replay->ClockMilliseconds(), solve.milliseconds) << solve.ordinal;
            EXPECT_EQ(replay->MoveCount(), solve.moves) << solve.ordinal;
            ++replayed;
        }
        const nlohmann::json state = State();
        EXPECT_EQ(state["history"]["3"]["solves"], 100 * run);
        EXPECT_EQ(state["history"]["3"]["session"]["solves"], 100) << "the solves of this run";
        EXPECT_TRUE(state["history"]["3"]["averages"]["ao12"].is_number());
    }
    EXPECT_EQ(replayed, 200);
    // Moves are kept for the newest 100 and the records only.
    const Game::History history = StoredHistory();
    for (const Game::Solve& solve : Game::SolvesOf(history, 3)) {
        EXPECT_EQ(!solve.moveLog.empty(), solve.ordinal > 100 || solve.record) << solve.ordinal;
    }
}

TEST_F(GameHistoryRun, TwoRunsOnTheSameUtcDayDealTheSameDailyBoard) {
    const std::string dealt = ScriptArgument(folder, "dealt.txt", std::string(kIntoADealtGame) + "quit\n");
    ASSERT_EQ(Run("--deal daily --date 2025-03-14 " + dealt), 0) << Log();
    const nlohmann::json first = State();
    fs::remove_all(folder / "save");
    fs::create_directories(folder / "save");
    ASSERT_EQ(Run("--deal daily --date 2025-03-14 " + dealt), 0) << Log();
    const nlohmann::json second = State();
    const std::string expected = Game::DealCode(Game::DailyDeal(*Game::ParseIsoDate("2025-03-14"), 3));
    EXPECT_EQ(first["deal"]["code"], expected);
    EXPECT_EQ(first["deal"]["kind"], "daily");
    EXPECT_EQ(first["deal"]["day"], "2025-03-14");
    EXPECT_EQ(second["deal"], first["deal"]);
    EXPECT_EQ(second["board"], first["board"]);

    ASSERT_EQ(Run("--deal daily --date 2025-03-15 " + dealt), 0) << Log();
    EXPECT_NE(State()["deal"]["code"], expected) << "another day, another deal";
    ASSERT_EQ(Run(dealt), 0) << Log();
    EXPECT_EQ(State()["deal"]["kind"], "classic") << "without --deal, the classic walk";
}

TEST_F(GameHistoryRun, ACodeOnTheCommandLineDealsItsBoardAndABadOneSaysWhy) {
    const Game::Board board =
        *Game::Board::FromCells(4, {5, 1, 2, 3, 9, 6, 7, 4, 13, 10, 11, 8, 0, 14, 15, 12});
    const std::string code = Game::DealCode(board);
    const std::string grouped = code.substr(0, 4) + "-" + code.substr(4);
    ASSERT_EQ(Run("--deal " + grouped + " " +
                  ScriptArgument(folder, "dealt.txt", std::string(kIntoADealtGame) + "quit\n")),
              0)
        << Log();
    const nlohmann::json state = State();
    EXPECT_EQ(state["rank"], 4) << "the code chooses its board size";
    EXPECT_EQ(state["deal"]["code"], code);
    EXPECT_EQ(state["deal"]["kind"], "code");
    EXPECT_EQ(state["board"], nlohmann::json::parse("[[5,1,2,3],[9,6,7,4],[13,10,11,8],[0,14,15,12]]"));

    std::string badCheck = code;
    badCheck.back() = badCheck.back() == '0' ? '1' : '0';
    EXPECT_EQ(Run("--deal " + badCheck), 2);
    EXPECT_EQ(Log(), "slidepuzzle: --deal: the deal code's last character does not match the others: one of "
                     "them is mistyped\n");
    EXPECT_EQ(Run("--deal 4ABC"), 2);
    EXPECT_EQ(Log(), "slidepuzzle: --deal: a 4 × 4 deal code has 11 characters, this one 4\n");
    EXPECT_EQ(Run("--date 2025-13-01"), 2);
    EXPECT_EQ(Log(), "slidepuzzle: --date needs a day written YYYY-MM-DD, e.g. 2025-03-14\n");
}

TEST_F(GameHistoryRun, TheHistoryExportsAsCsvWithoutStartingTheGame) {
    ASSERT_EQ(Run("--autoplay --rank 3 --games 3"), 0) << Log();
    const std::string csv = (folder / "history.csv").string();
    const std::string command = std::string(SLIDEPUZZLE_BINARY_DIR) + "/app/slidepuzzle --data-dir " +
                                (folder / "save").string() + " --export-history " + csv;
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::istringstream lines(ReadFile(csv));
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "date_utc,rank,time_s,moves,tiles_per_second,deal_kind,deal_code,hinted");
    const Game::History history = StoredHistory();
    for (const Game::Solve& solve : Game::SolvesOf(history, 3)) {
        ASSERT_TRUE(std::getline(lines, line));
        const std::string tail = "," + std::to_string(solve.moves) + ",";
        EXPECT_EQ(line.rfind(Game::IsoDateTime(solve.finishedAt) + ",3,", 0), 0u) << line;
        EXPECT_NE(line.find(tail), std::string::npos) << line;
        EXPECT_TRUE(line.ends_with(",classic," + solve.dealCode + ",false")) << line;
    }
    EXPECT_FALSE(std::getline(lines, line)) << "one line a solve";

    const std::string missing =
        std::string(SLIDEPUZZLE_BINARY_DIR) +
        "/app/slidepuzzle --data-dir /nonexistent-folder --export-history - 2>/dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(missing.c_str())), 2);
}

// A data folder of a version without the history: the game starts and plays as before, changes
// nothing until a game is won, then begins the history and keeps the older files' data.
TEST_F(GameHistoryRun, AnOlderDataFolderWithoutTheHistoryStartsAsBefore) {
    const std::string gd =
        R"({"rts":{"3":12.5,"4":0.0,"5":0.0,"6":0.0},"Rank":3,"MusicEnable":true,"SoundEnable":false})";
    const std::string progress =
        R"({"version":2,"stats":{"3":{"started":4,"won":2,"fewestMoves":30,"wonSeconds":25.0}},"games":{}})";
    std::ofstream(folder / "save" / "gd.json", std::ios::binary) << gd;
    std::ofstream(folder / "save" / "progress.json", std::ios::binary) << progress;
    ASSERT_EQ(Run(ScriptArgument(folder, "cover.txt", "wait-scene CoverScene\nwait 0.5\nquit\n")), 0)
        << Log();
    nlohmann::json state = State();
    EXPECT_EQ(state["errors"], 0) << Log();
    EXPECT_EQ(state["scene"], "CoverScene");
    EXPECT_EQ(ReadFile(folder / "save" / "gd.json"), gd);
    EXPECT_EQ(ReadFile(folder / "save" / "progress.json"), progress);
    EXPECT_FALSE(fs::exists(HistoryPath()));
    EXPECT_EQ(state["history"]["3"]["solves"], 0);
    EXPECT_TRUE(state["history"]["3"]["last"].is_null());

    ASSERT_EQ(Run("--autoplay --rank 3"), 0) << Log();
    state = State();
    EXPECT_EQ(state["errors"], 0) << Log();
    EXPECT_EQ(state["progress"]["stats"]["3"]["won"], 3);
    EXPECT_EQ(Game::SolvesOf(StoredHistory(), 3).size(), 1u);
}

} // namespace
} // namespace app::test
