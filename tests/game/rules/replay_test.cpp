#include "game/rules/replay.h"

#include "game/rules/deal_random.h"
#include "game/rules/solver.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
namespace {

// A game on a deal: the solver's touches, one every 400 ms from the first touch at 0.
struct PlayedGame {
    Board deal;
    MoveLog moves;
};

PlayedGame SolvedGame(const Board& deal) {
    PlayedGame game{.deal = deal, .moves = {}};
    std::int64_t time = 0;
    const std::optional<std::vector<Cell>> touches = SolveTouches(deal);
    for (const Cell cell : *touches) {
        game.moves.push_back({.cell = cell, .milliseconds = time});
        time += 400;
    }
    return game;
}

TEST(MoveLog, ReadsBackAsWritten) {
    const MoveLog moves = {{{0, 0}, 0}, {{5, 5}, 312}, {{2, 3}, 312}, {{1, 0}, 100'000'000}};
    const std::string text = EncodeMoveLog(6, moves);
    EXPECT_EQ(text, "A0j312P0G99999688");
    EXPECT_EQ(DecodeMoveLog(6, text), moves);
    EXPECT_TRUE(IsWellFormedMoveLog(6, text));
    EXPECT_EQ(DecodeMoveLog(3, ""), MoveLog{});
}

TEST(MoveLog, RefusesTextsThatAreNoLogOfTheRank) {
    for (const char* text : {"A", "0A", "A1B", "J5", "A1 ", "A-1", "A123456789012", "a0", "A1\"B2"}) {
        EXPECT_FALSE(DecodeMoveLog(3, text).has_value()) << text;
        EXPECT_FALSE(IsWellFormedMoveLog(3, text)) << text;
    }
    EXPECT_FALSE(IsWellFormedMoveLog(7, "A0"));
}

TEST(Replay, EndsOnTheSolvedBoardWithTheGamesTime) {
    DealRandom random(11);
    for (int rank = kMinRank; rank <= kMaxRank; ++rank) {
        SCOPED_TRACE(rank);
        const PlayedGame game = SolvedGame(RandomSolvablePosition(rank, random));
        const std::int64_t time = game.moves.back().milliseconds;
        std::optional<Replay> replay = Replay::Of(game.deal, game.moves, time);
        ASSERT_TRUE(replay.has_value());
        EXPECT_EQ(replay->Position(), game.deal);
        int slid = 0;
        while (!replay->Finished()) {
            slid += static_cast<int>(replay->Advance(1.0 / 60.0).size());
        }
        EXPECT_TRUE(replay->Position().IsComplete());
        EXPECT_EQ(replay->ClockMilliseconds(), time);
        EXPECT_EQ(slid, replay->MoveCount());
        EXPECT_TRUE(replay->Advance(10.0).empty()) << "nothing after the end";
        EXPECT_EQ(replay->ClockMilliseconds(), time);
    }
}

TEST(Replay, RunsAtItsSpeedAndStandsWhilePaused) {
    const PlayedGame game = SolvedGame(*Board::FromCells(3, {1, 2, 3, 4, 5, 6, 0, 7, 8}));
    ASSERT_EQ(game.moves.size(), 1u); // one touch slides 7 and 8
    std::optional<Replay> replay = Replay::Of(game.deal, {{{2, 2}, 1'000}}, 1'000);
    ASSERT_TRUE(replay.has_value());
    replay->SetSpeed(3);
    EXPECT_EQ(replay->Speed(), 1) << "only 1x, 2x and 4x";
    replay->SetSpeed(4);
    EXPECT_TRUE(replay->Advance(0.2).empty());
    EXPECT_EQ(replay->ClockMilliseconds(), 800);
    replay->Pause();
    EXPECT_TRUE(replay->Advance(5.0).empty());
    EXPECT_EQ(replay->ClockMilliseconds(), 800);
    replay->Resume();
    const std::vector<MovingRun> runs = replay->Advance(0.05);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].cells.size(), 2u);
    EXPECT_TRUE(replay->Finished());
    EXPECT_EQ(replay->ClockMilliseconds(), 1'000);
}

TEST(Replay, StepsThroughTheMovesOneByOne) {
    DealRandom random(5);
    const PlayedGame game = SolvedGame(RandomSolvablePosition(4, random));
    std::optional<Replay> replay = Replay::Of(game.deal, game.moves, game.moves.back().milliseconds);
    ASSERT_TRUE(replay.has_value());
    for (std::size_t i = 0; i < game.moves.size(); ++i) {
        ASSERT_TRUE(replay->Step()) << i;
        EXPECT_TRUE(replay->Paused());
        EXPECT_EQ(replay->ClockMilliseconds(), game.moves[i].milliseconds);
        EXPECT_EQ(replay->MovesMade(), static_cast<int>(i) + 1);
    }
    EXPECT_TRUE(replay->Position().IsComplete());
    EXPECT_FALSE(replay->Step());
    replay->Restart();
    EXPECT_EQ(replay->Position(), game.deal);
    EXPECT_EQ(replay->ClockMilliseconds(), 0);
    replay->Resume();
    replay->Advance(1e300);
    EXPECT_TRUE(replay->Finished()) << "a huge step runs to the end";
    EXPECT_EQ(replay->ClockMilliseconds(), game.moves.back().milliseconds);
}

TEST(Replay, StepsBackToTheDealAndOnAgainToTheEnd) {
    DealRandom random(8);
    const PlayedGame game = SolvedGame(RandomSolvablePosition(3, random));
    ASSERT_GE(game.moves.size(), 3u);
    std::optional<Replay> replay = Replay::Of(game.deal, game.moves, game.moves.back().milliseconds);
    ASSERT_TRUE(replay.has_value());
    EXPECT_FALSE(replay->StepBack()) << "nothing before the deal";
    std::vector<Board> seen = {replay->Position()};
    while (replay->Step()) {
        seen.push_back(replay->Position());
    }
    EXPECT_EQ(replay->NextMoveMilliseconds(), std::nullopt);
    replay->Resume();
    for (std::size_t made = game.moves.size(); made > 0; --made) {
        const MovingRun back = replay->StepBack();
        ASSERT_TRUE(back) << made;
        EXPECT_TRUE(replay->Paused());
        EXPECT_EQ(replay->Position(), seen[made - 1]);
        EXPECT_EQ(replay->MovesMade(), static_cast<int>(made) - 1);
        EXPECT_EQ(replay->ClockMilliseconds(), made > 1 ? game.moves[made - 2].milliseconds : 0);
        EXPECT_EQ(replay->NextMoveMilliseconds(), game.moves[made - 1].milliseconds);
    }
    EXPECT_EQ(replay->Position(), game.deal);
    replay->Resume();
    replay->Advance(1e9);
    EXPECT_TRUE(replay->Position().IsComplete()) << "on again from the deal, solved by construction";
    EXPECT_EQ(replay->ClockMilliseconds(), game.moves.back().milliseconds);
}

TEST(Replay, OnlyOfMovesThatPlayTheGameToItsEnd) {
    const Board deal = *Board::FromCells(3, {1, 2, 3, 4, 5, 6, 7, 0, 8});
    const MoveLog win = {{{2, 2}, 500}};
    EXPECT_TRUE(Replay::Of(deal, win, 500).has_value());
    struct Case {
        const char* what;
        MoveLog moves;
        std::int64_t time;
    };
    const Case cases[] = {
        {"no moves", {}, 0},
        {"a time other than the game's", win, 600},
        {"a touch that slides nothing", {{{0, 0}, 100}, {{2, 2}, 500}}, 500},
        {"not solved at the end", {{{2, 2}, 100}, {{2, 1}, 200}, {{1, 1}, 500}}, 500},
        {"times going back", {{{2, 2}, 400}, {{2, 1}, 300}, {{2, 2}, 500}}, 500},
        {"a cell off the board", {{{3, 3}, 500}}, 500},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Replay::Of(deal, c.moves, c.time).has_value()) << c.what;
    }
}

} // namespace
} // namespace Game
