#include "battle_fixture.h"

#include "game/rules/deal_code.h"
#include "game/rules/solver.h"
#include "game/state/history.h"

namespace Game::test {
namespace {

class BattleHistoryTest : public BattleTest {
protected:
    // Deals the waiting position and makes the board playable, as the start button does.
    void DealNow(Battle& battle) {
        battle.ShuffleBoxes();
        Battle::pauseUpdate = false;
    }
    // Plays the cells, a few frames apart so that the clock moves between them.
    void Play(Battle& battle, const std::vector<Cell>& cells) {
        for (const Cell cell : cells) {
            ASSERT_TRUE(battle.PlayCell(cell)) << cell.row << "," << cell.col;
            Frames(7);
        }
    }
    // Plays the board to its end; a deal that came out solved is won by a slide out and back.
    void PlayToTheEnd(Battle& battle) {
        if (battle.IsCompelete()) {
            ASSERT_TRUE(battle.SlideTowards(kDown));
            Frames(5);
            ASSERT_TRUE(battle.SlideTowards(kUp));
        } else {
            const std::optional<std::vector<Cell>> touches = SolveTouches(battle.Position());
            ASSERT_TRUE(touches);
            Play(battle, *touches);
        }
        ASSERT_TRUE(battle.IsCompelete());
        Frames(40);
    }
    const std::vector<Solve>& Solves(int rank) const { return SolvesOf(*manager->GetHistory(), rank); }
};

TEST_F(BattleHistoryTest, AWonGameIsKeptWithItsDealAndMovesAndReplaysToItsTime) {
    Battle& battle = StartBoard(4);
    DealNow(battle);
    ASSERT_TRUE(battle.CurrentDeal());
    const Board dealt = battle.CurrentDeal()->board;
    EXPECT_EQ(battle.CurrentDeal()->kind, DealKind::Classic);
    PlayToTheEnd(battle);

    ASSERT_EQ(Solves(4).size(), 1u);
    const Solve& solve = Solves(4).back();
    EXPECT_EQ(solve.ordinal, 1);
    EXPECT_EQ(solve.dealCode, DealCode(dealt));
    EXPECT_EQ(solve.kind, DealKind::Classic);
    EXPECT_EQ(solve.moves, battle.Moves());
    EXPECT_EQ(solve.milliseconds, MillisecondsOf(Battle::gameTime));
    EXPECT_GT(solve.tilesMoved, 0);
    EXPECT_GE(solve.tilesMoved, solve.moves);
    EXPECT_FALSE(solve.hinted);
    EXPECT_TRUE(solve.record) << "the first win is the best time";
    std::optional<Replay> replay = ReplayOf(solve, 4);
    ASSERT_TRUE(replay);
    replay->Advance(1e9);
    EXPECT_TRUE(replay->Position().IsComplete());
    EXPECT_EQ(replay->ClockMilliseconds(), solve.milliseconds);
    EXPECT_EQ(replay->MoveCount(), solve.moves);
    // Saved at once, beside the progress.
    EXPECT_EQ(LoadHistory(dataFolder / "history.json").data, *manager->GetHistory());
}

// A deal some touches from solved, whatever the classic walk would give.
const Board kFarDeal = *Board::FromCells(3, {8, 6, 7, 2, 5, 4, 3, 0, 1});

TEST_F(BattleHistoryTest, UndoAndRedoAreLoggedAsTheMovesTheyMake) {
    DealChoice::ChooseCode(kFarDeal);
    Battle& battle = StartBoard(3);
    DealNow(battle);
    const Board dealt = battle.CurrentDeal()->board;
    // Two slides, both taken back and made again, then the rest.
    const std::optional<std::vector<Cell>> touches = SolveTouches(dealt);
    ASSERT_TRUE(touches && touches->size() >= 2);
    Play(battle, {(*touches)[0], (*touches)[1]});
    ASSERT_TRUE(battle.Undo());
    Frames(3);
    ASSERT_TRUE(battle.Undo());
    Frames(3);
    ASSERT_TRUE(battle.Redo());
    Frames(3);
    ASSERT_TRUE(battle.Redo());
    Frames(3);
    PlayToTheEnd(battle);
    const Solve& solve = Solves(3).back();
    EXPECT_EQ(solve.moves, static_cast<int>(touches->size()) + 4);
    std::optional<Replay> replay = ReplayOf(solve, 3);
    ASSERT_TRUE(replay);
    replay->Advance(1e9);
    EXPECT_TRUE(replay->Position().IsComplete());
    EXPECT_EQ(replay->MoveCount(), solve.moves);
}

TEST_F(BattleHistoryTest, AGameLeftAndTakenUpIsKeptWhole) {
    DealChoice::ChooseCode(kFarDeal);
    Battle& first = StartBoard(3);
    DealNow(first);
    const Board dealt = first.CurrentDeal()->board;
    const std::optional<std::vector<Cell>> touches = SolveTouches(dealt);
    Play(first, {touches->front()});
    // Left, and the game kept with its deal and its move.
    Battle& battle = NextVisit(3);
    ASSERT_TRUE(battle.OffersSavedGame());
    EXPECT_EQ(battle.OfferedGame()->deal, dealt);
    EXPECT_EQ(battle.OfferedGame()->moveLog.size(), 1u);
    EXPECT_EQ(LoadProgress(dataFolder / "progress.json").data.games.at(3).moveLog,
              battle.OfferedGame()->moveLog);
    battle.ContinueSavedGame();
    DealNow(battle);
    EXPECT_EQ(battle.CurrentDeal()->board, dealt);
    PlayToTheEnd(battle);
    const Solve& solve = Solves(3).back();
    EXPECT_EQ(solve.dealCode, DealCode(dealt));
    std::optional<Replay> replay = ReplayOf(solve, 3);
    ASSERT_TRUE(replay) << "the moves before leaving are in it";
    replay->Advance(1e9);
    EXPECT_EQ(replay->MoveCount(), solve.moves);
    EXPECT_EQ(replay->ClockMilliseconds(), solve.milliseconds);
}

TEST_F(BattleHistoryTest, AGameOfAnOlderVersionIsKeptWithoutItsDeal) {
    StartBoard(3);
    Progress& progress = *manager->GetProgress();
    progress.games.insert_or_assign(
        3, GameInProgress{
               .board = *Board::FromCells(3, {1, 2, 3, 4, 5, 6, 7, 0, 8}), .gameTime = 3.0f, .moves = 5});
    Battle& battle = NextVisit(3);
    battle.ContinueSavedGame();
    DealNow(battle);
    EXPECT_FALSE(battle.CurrentDeal());
    Play(battle, {{2, 2}});
    Frames(40);
    const Solve& solve = Solves(3).back();
    EXPECT_EQ(solve.dealCode, "");
    EXPECT_EQ(solve.moves, 6);
    EXPECT_TRUE(solve.moveLog.empty());
    EXPECT_FALSE(ReplayOf(solve, 3));
}

TEST_F(BattleHistoryTest, ACodeDealsTheNextNewGameOfItsSizeOnce) {
    const Board code = *Board::FromCells(4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 15});
    DealChoice::ChooseCode(code);
    Battle& three = StartBoard(3);
    EXPECT_EQ(three.CurrentDeal()->kind, DealKind::Classic) << "another size: the code waits";
    DealNow(three);
    EXPECT_EQ(DealChoice::WaitingCodeRank(), 4);

    Battle& four = NextVisit(4);
    EXPECT_EQ(four.CurrentDeal()->board, code);
    EXPECT_EQ(four.CurrentDeal()->kind, DealKind::Code);
    EXPECT_EQ(DealChoice::WaitingCodeRank(), 4) << "left before it is dealt, it would wait";
    DealNow(four);
    EXPECT_EQ(four.Position(), code);
    EXPECT_FALSE(DealChoice::WaitingCodeRank()) << "dealt, it is used up";
    Play(four, {{3, 3}});
    Frames(40);
    EXPECT_EQ(Solves(4).back().kind, DealKind::Code);
    EXPECT_EQ(Solves(4).back().dealCode, DealCode(code));
    EXPECT_EQ(NextVisit(4).CurrentDeal()->kind, DealKind::Classic);
}

TEST_F(BattleHistoryTest, TheDailyDealCountsItsDayForTheStreakAndItsRecord) {
    const DayNumber day = *ParseIsoDate("2025-03-14");
    DealChoice::SetDay(day);
    DealChoice::ChooseDaily();
    Battle& battle = StartBoard(3);
    EXPECT_EQ(battle.CurrentDeal()->board, DailyDeal(day, 3));
    EXPECT_EQ(battle.CurrentDeal()->kind, DealKind::Daily);
    EXPECT_EQ(battle.CurrentDeal()->day, day);
    DealNow(battle);
    PlayToTheEnd(battle);
    EXPECT_TRUE(Battle::lastWin.newDailyRecord);
    const Progress& progress = *manager->GetProgress();
    EXPECT_EQ(progress.daily.streak.current, 1);
    EXPECT_EQ(progress.daily.streak.lastDay, day);
    EXPECT_EQ(progress.daily.ranks.at(3).bestMilliseconds, MillisecondsOf(Battle::gameTime));
    EXPECT_EQ(Solves(3).back().kind, DealKind::Daily);
    EXPECT_EQ(LoadProgress(dataFolder / "progress.json").data.daily, progress.daily);
    EXPECT_EQ(NextVisit(3).CurrentDeal()->kind, DealKind::Classic) << "the daily deal is dealt once";
}

TEST_F(BattleHistoryTest, RandomStateDealsWhenTheyAreChosen) {
    StartBoard(5);
    manager->GetProgress()->randomStateDeals = true;
    Battle& saved = NextVisit(5);
    EXPECT_EQ(saved.CurrentDeal()->kind, DealKind::RandomState);
    EXPECT_TRUE(IsSolvable(saved.CurrentDeal()->board));
    manager->GetProgress()->randomStateDeals = false;
    EXPECT_EQ(NextVisit(5).CurrentDeal()->kind, DealKind::Classic);
    DealChoice::ChooseRandomState();
    EXPECT_EQ(NextVisit(5).CurrentDeal()->kind, DealKind::RandomState) << "chosen for the run";
}

} // namespace
} // namespace Game::test
