#include "game/state/history.h"

#include "engine/core/log.h"
#include "game/rules/deal_code.h"
#include "game/rules/deal_random.h"
#include "game/rules/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace Game {
namespace {

namespace fs = std::filesystem;

// A game won in `seconds`, dealt by the classic walk, with a short log.
FinishedGame Won(int rank, double seconds, bool hinted = false) {
    const auto milliseconds = static_cast<std::int64_t>(seconds * 1000.0 + 0.5);
    return FinishedGame{.rank = rank,
                        .finishedAt = 1'700'000'000'000 + milliseconds,
                        .milliseconds = milliseconds,
                        .moves = 2,
                        .tilesMoved = 3,
                        .dealCode = DealCode(Board::Solved(rank)),
                        .kind = DealKind::Classic,
                        .hinted = hinted,
                        .setRecord = false,
                        .moveLog = {{{rank - 1, rank - 2}, 0}, {{rank - 1, rank - 1}, milliseconds}}};
}

// A real game: the solver's touches on a random deal, one every 250 ms.
FinishedGame SolvedGame(int rank, DealRandom& random) {
    const Board deal = RandomSolvablePosition(rank, random);
    FinishedGame game;
    game.rank = rank;
    game.dealCode = DealCode(deal);
    game.kind = DealKind::RandomState;
    Board board = deal;
    const std::optional<std::vector<Cell>> touches = SolveTouches(deal);
    for (const Cell cell : *touches) {
        game.tilesMoved += static_cast<int>(board.Touch(cell).cells.size());
        game.moveLog.push_back({.cell = cell, .milliseconds = 250 * static_cast<std::int64_t>(game.moves)});
        ++game.moves;
    }
    game.milliseconds = game.moveLog.back().milliseconds;
    return game;
}

TEST(HistoryFile, IsCompactJsonWithOneObjectPerSolve) {
    History history;
    FinishedGame first = Won(3, 12.35);
    first.setRecord = true;
    AddSolve(history, first);
    FinishedGame second = Won(3, 20.0, true);
    second.moveLog.clear();
    second.kind = DealKind::Daily;
    AddSolve(history, second);
    const std::string text = SerializeHistory(history);
    EXPECT_EQ(text, R"({"version":1,"ranks":{"3":[)"
                    R"({"n":1,"at":1700000012350,"time":12350,"moves":2,"tiles":3,"deal":"31D4S8",)"
                    R"("kind":"classic","record":true,"log":"H0I12350"},)"
                    R"({"n":2,"at":1700000020000,"time":20000,"moves":2,"tiles":3,"deal":"31D4S8",)"
                    R"("kind":"daily","hinted":true}]}})");
    EXPECT_EQ(ParseHistory(text), history);
    EXPECT_EQ(SerializeHistory(History{}), R"({"version":1,"ranks":{}})");
}

TEST(HistoryFile, WhatALaterVersionWroteIsKeptAndWrittenBack) {
    const std::string text =
        R"({"version":4,"theme":{"dark":true},"ranks":{"3":[{"n":7,"at":5,"time":9,"moves":1,"tiles":1,)"
        R"("deal":"","kind":"weekly","splits":[1,2],"hinted":false}],"8":[{"n":1}]},"sync":null})";
    const std::optional<History> history = ParseHistory(text);
    ASSERT_TRUE(history);
    const Solve& solve = history->ranks.at(3).at(0);
    EXPECT_EQ(solve.ordinal, 7);
    EXPECT_FALSE(solve.kind.has_value()) << "a kind only a later version knows";
    EXPECT_EQ(solve.otherKind, R"("weekly")");
    EXPECT_EQ(solve.otherMembers, R"("splits":[1,2])");
    EXPECT_EQ(SerializeHistory(*history),
              R"({"version":1,"ranks":{"3":[{"n":7,"at":5,"time":9,"moves":1,"tiles":1,"deal":"",)"
              R"("kind":"weekly","splits":[1,2]}],"8":[{"n":1}]},"theme":{"dark":true},"sync":null})");
    EXPECT_EQ(ParseHistory(SerializeHistory(*history)), history);
}

TEST(HistoryFile, ATextOfAnotherShapeIsNoHistory) {
    const std::string solve = R"("n":1,"at":0,"time":1,"moves":1,"tiles":1,"deal":"","kind":"code")";
    auto ranks = [](const std::string& body) { return R"({"ranks":{"3":[)" + body + "]}}"; };
    for (const std::string& text : {
             std::string(),
             std::string("[]"),
             std::string(R"({"ranks":[]})"),
             std::string(R"({"version":"1"})"),
             std::string(R"({"ranks":{"x":[]}})"),
             std::string(R"({"ranks":{"3":[],"3":[]}})"),
             std::string(R"({"ranks":{}} x)"),
             ranks("{" + solve + "},"),
             ranks(R"({"at":0,"time":1,"moves":1,"tiles":1,"deal":"","kind":"code"})"),
             ranks(R"({"n":0,"at":0,"time":1,"moves":1,"tiles":1,"deal":"","kind":"code"})"),
             ranks(R"({"n":1,"at":-1,"time":1,"moves":1,"tiles":1,"deal":"","kind":"code"})"),
             ranks(R"({"n":1,"at":0,"time":-1,"moves":1,"tiles":1,"deal":"","kind":"code"})"),
             ranks(R"({"n":1,"at":0,"time":1.5,"moves":1,"tiles":1,"deal":"","kind":"code"})"),
             ranks(R"({"n":1,"at":0,"time":1,"moves":2147483648,"tiles":1,"deal":"","kind":"code"})"),
             ranks(R"({"n":1,"at":0,"time":1,"moves":1,"tiles":1,"deal":"41D4S8","kind":"code"})"),
             ranks(R"({"n":1,"at":0,"time":1,"moves":1,"tiles":1,"deal":"31D4S9","kind":"code"})"),
             ranks(R"({"n":1,"at":0,"time":1,"moves":1,"tiles":1,"deal":"","kind":7})"),
             ranks("{" + solve + R"(,"log":"Z1"})"),
             ranks("{" + solve + R"(,"hinted":"yes"})"),
             ranks("{" + solve + "},{" + solve + "}"),
         }) {
        EXPECT_FALSE(ParseHistory(text)) << text;
    }
    EXPECT_TRUE(ParseHistory(ranks("{" + solve + "}")));
}

// Thousands of random solves: the history keeps its bounds, and still knows every best figure.
TEST(History, StaysWithinItsBoundsAndKeepsEveryBest) {
    std::mt19937 random(25);
    std::lognormal_distribution<double> seconds(3.0, 0.3);
    History history;
    std::vector<TimedSolve> everySolve;
    for (int i = 1; i <= 3000; ++i) {
        FinishedGame game = Won(4, seconds(random), i % 17 == 0);
        game.setRecord =
            !game.hinted && std::none_of(everySolve.begin(), everySolve.end(), [&](const TimedSolve& s) {
                return !s.hinted && s.milliseconds <= game.milliseconds;
            });
        everySolve.push_back({.ordinal = i, .milliseconds = game.milliseconds, .hinted = game.hinted});
        AddSolve(history, game);
    }
    const std::vector<Solve>& kept = SolvesOf(history, 4);
    ASSERT_GE(kept.size(), kKeptSolves);
    EXPECT_LT(kept.size(), kKeptSolves + 100) << "only records and best windows beyond the newest";
    for (std::size_t i = 0; i < kKeptSolves; ++i) {
        EXPECT_EQ(kept[kept.size() - 1 - i].ordinal, 3000 - static_cast<int>(i));
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const bool logKept = i + kLoggedSolves >= kept.size() || kept[i].record;
        EXPECT_EQ(!kept[i].moveLog.empty(), logKept) << kept[i].ordinal;
    }
    const Averages all = AveragesOf(everySolve);
    const Averages fromHistory = AveragesOf(history, 4);
    EXPECT_EQ(fromHistory.best5, all.best5);
    EXPECT_EQ(fromHistory.best12, all.best12);
    EXPECT_EQ(fromHistory.current5, all.current5);
    EXPECT_EQ(fromHistory.current12, all.current12);
    const auto fastest =
        std::min_element(everySolve.begin(), everySolve.end(), [](const auto& a, const auto& b) {
            return std::pair(a.hinted, a.milliseconds) < std::pair(b.hinted, b.milliseconds);
        });
    ASSERT_NE(BestSolve(history, 4), nullptr);
    EXPECT_EQ(BestSolve(history, 4)->milliseconds, fastest->milliseconds);
    EXPECT_TRUE(BestSolve(history, 4)->record);
    EXPECT_EQ(LastSolve(history, 4)->ordinal, 3000);
    EXPECT_EQ(ParseHistory(SerializeHistory(history)), history);
}

TEST(History, AHintedGameSetsNoRecordAndSessionsAverageTheirOwnSolves) {
    History history;
    FinishedGame hinted = Won(5, 10.0, true);
    hinted.setRecord = true;
    EXPECT_FALSE(AddSolve(history, hinted).record);
    for (const double s : {20.0, 21.0, 22.0, 23.0}) {
        AddSolve(history, Won(5, s));
    }
    EXPECT_EQ(AveragesOf(history, 5).current5, Average::Of(22'000.0)) << "the hinted first is the worst";
    EXPECT_TRUE(SolvesOf(history, 5).back().record) << "the first average of 5 is a best one";
    const int sessionStart = NewestOrdinal(history, 5);
    EXPECT_EQ(sessionStart, 5);
    for (const double s : {30.0, 31.0, 32.0, 33.0, 34.0}) {
        AddSolve(history, Won(5, s));
    }
    EXPECT_EQ(AveragesOf(history, 5, sessionStart).current5, Average::Of(32'000.0));
    EXPECT_EQ(AveragesOf(history, 5, sessionStart).solves, 5);
    EXPECT_EQ(AveragesOf(history, 5).solves, 10);
    EXPECT_EQ(AveragesOf(history, 6).solves, 0);
    EXPECT_EQ(BestSolve(history, 6), nullptr);
}

TEST(History, AGameOfTooManyMovesKeepsItsFiguresOnly) {
    History history;
    FinishedGame game = Won(6, 99.0);
    game.moveLog.assign(kMostLoggedMoves + 1, {{5, 5}, 1});
    EXPECT_TRUE(AddSolve(history, game).moveLog.empty());
}

TEST(History, EverySolvedGameReplaysToTheSolvedBoardAtItsTime) {
    DealRandom random(9);
    History history;
    for (int rank = kMinRank; rank <= kMaxRank; ++rank) {
        const FinishedGame game = SolvedGame(rank, random);
        const Solve& solve = AddSolve(history, game);
        std::optional<Replay> replay = ReplayOf(solve, rank);
        ASSERT_TRUE(replay) << rank;
        replay->Advance(1e9);
        EXPECT_TRUE(replay->Position().IsComplete());
        EXPECT_EQ(replay->ClockMilliseconds(), game.milliseconds);
        EXPECT_EQ(replay->MoveCount(), game.moves);
    }
    Solve noLog = SolvesOf(history, 3).back();
    noLog.moveLog.clear();
    EXPECT_FALSE(ReplayOf(noLog, 3));
    EXPECT_FALSE(ReplayOf(SolvesOf(history, 3).back(), 4)) << "a code of another size";
}

TEST(History, ExportsOneSolveALineOldestFirst) {
    History history;
    FinishedGame late = Won(4, 61.5);
    late.finishedAt = 1'710'411'751'250;
    late.tilesMoved = 100;
    late.kind = DealKind::Code;
    AddSolve(history, late);
    FinishedGame early = Won(3, 7.0, true);
    early.finishedAt = 1'710'000'000'000;
    early.tilesMoved = 7;
    AddSolve(history, early);
    EXPECT_EQ(HistoryCsv(history), "date_utc,rank,time_s,moves,tiles_per_second,deal_kind,deal_code,hinted\n"
                                   "2024-03-09T16:00:00Z,3,7.000,2,1.00,classic,31D4S8,true\n"
                                   "2024-03-14T10:22:31Z,4,61.500,2,1.63,code," +
                                       DealCode(Board::Solved(4)) + ",false\n");
}

class HistoryLoad : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() / ("slidepuzzle-history-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        path_ = folder_ / "history.json";
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
    fs::path path_;
};

TEST_F(HistoryLoad, SavedHistoryLoadsBackAndAMissingOneIsEmpty) {
    EXPECT_EQ(LoadHistory(path_).origin, DataFileOrigin::Missing);
    EXPECT_EQ(LoadHistory(path_).data, History{});
    History history;
    AddSolve(history, Won(3, 5.0));
    ASSERT_TRUE(SaveHistory(path_, history));
    const LoadedHistory loaded = LoadHistory(path_);
    EXPECT_EQ(loaded.origin, DataFileOrigin::File);
    EXPECT_EQ(loaded.data, history);
}

TEST_F(HistoryLoad, AnUnusableFileIsKeptAside) {
    const engine::LogCapture quiet;
    std::ofstream(path_) << R"({"ranks":{"3":[{"n":"one"}]}})";
    const LoadedHistory loaded = LoadHistory(path_);
    EXPECT_EQ(loaded.origin, DataFileOrigin::Recovered);
    EXPECT_EQ(loaded.data, History{});
    EXPECT_TRUE(fs::exists(folder_ / "history.json.bad"));
}

TEST_F(HistoryLoad, AFileBeyondTheHistorysOwnLimitIsKeptAside) {
    const engine::LogCapture quiet;
    {
        std::ofstream out(path_);
        out << R"({"ranks":{},"pad":")" << std::string(kMostHistoryFileBytes, 'x') << "\"}";
    }
    EXPECT_EQ(LoadHistory(path_).origin, DataFileOrigin::Recovered);
    // Larger than the other data files may be, but within its own limit, it loads.
    std::ofstream(path_) << R"({"ranks":{},"pad":")" << std::string(kMostDataFileBytes * 2, 'x') << "\"}";
    EXPECT_EQ(LoadHistory(path_).origin, DataFileOrigin::File);
}

} // namespace
} // namespace Game
