#include "battle_fixture.h"

#include "game/rules/clock_text.h"

namespace Game::test {
namespace {

class BattleSavedGameTest : public BattleTest {
protected:
    void PlayOneSlide(Battle& battle) {
        battle.ShuffleBoxes();
        TapCell({2, 1});
        Frames(60);
        ASSERT_EQ(battle.Moves(), 1);
    }
    const Progress& Stored() const { return *manager->GetProgress(); }
};

TEST_F(BattleSavedGameTest, AGameLeftIsOfferedBesideANewBoardAndTakenUpThroughTheDeal) {
    Battle& first = StartBoard(3);
    PlayOneSlide(first);
    const Board left = first.Position();
    const float clock = Battle::gameTime;

    NextVisit(4); // another rank meanwhile: nothing offered there
    EXPECT_FALSE(BattleInScene().OffersSavedGame());
    Battle& battle = NextVisit(3);
    ASSERT_TRUE(battle.OffersSavedGame());
    ASSERT_NE(battle.OfferedGame(), nullptr);
    EXPECT_EQ(battle.OfferedGame()->board, left);
    EXPECT_EQ(battle.OfferedGame()->moves, 1);
    EXPECT_EQ(battle.OfferedGame()->gameTime, clock);
    // The board is built as always: solved, inert, a shuffle waiting.
    EXPECT_TRUE(battle.IsCompelete());
    EXPECT_EQ(Layout(), Board::Solved(3).Cells());
    EXPECT_TRUE(battle.HasShuffleData());
    EXPECT_EQ(battle.Moves(), 0);
    EXPECT_EQ(Battle::gameTime, 0.0f);
    EXPECT_TRUE(Battle::pauseUpdate);
    EXPECT_FALSE(battle.TakesMoves());

    battle.ContinueSavedGame();
    EXPECT_FALSE(battle.OffersSavedGame());
    EXPECT_TRUE(battle.IsCompelete()) << "dealt by ShuffleBoxes, as a new game is";
    battle.ShuffleBoxes();
    EXPECT_FALSE(battle.HasShuffleData());
    EXPECT_EQ(battle.Position(), left);
    EXPECT_EQ(Layout(), left.Cells()) << "the tiles show it";
    EXPECT_EQ(battle.Moves(), 1);
    EXPECT_EQ(MovesText(), "1");
    EXPECT_EQ(Battle::gameTime, clock);
    EXPECT_EQ(TimerText(), ClockText(clock));
    Battle::pauseUpdate = false; // as the play button does
    Frames(10);
    EXPECT_EQ(Battle::gameTime, clock) << "the clock goes on with the next touch";
    // Not the tile back: the deal may have been the solved board, and that slide would win. With
    // the empty cell off its corner, this one cannot.
    EXPECT_TRUE(battle.SlideTowards(kDown)) << "the tile above the empty cell";
    EXPECT_EQ(battle.Moves(), 2);
    Frames(1);
    EXPECT_GT(Battle::gameTime, clock);
    EXPECT_EQ(StatsOf(Stored(), 3).started, 1) << "a game played on is not a new one";
}

TEST_F(BattleSavedGameTest, ANewDealInsteadForgetsTheOneLeft) {
    PlayOneSlide(StartBoard(3));
    Battle& battle = NextVisit(3);
    ASSERT_TRUE(battle.OffersSavedGame());
    battle.ShuffleBoxes();
    EXPECT_FALSE(battle.OffersSavedGame());
    EXPECT_EQ(battle.BlankPos(), (Cell{2, 2})) << "a new shuffle, not the game left";
    EXPECT_EQ(battle.Moves(), 0);
    EXPECT_EQ(Battle::gameTime, 0.0f);
    EXPECT_FALSE(Stored().games.contains(3));
    EXPECT_EQ(StatsOf(Stored(), 3).started, 2);

    NextVisit(3);
    EXPECT_FALSE(BattleInScene().OffersSavedGame());
}

TEST_F(BattleSavedGameTest, AGameTakenUpAndLeftBeforeItIsDealtIsStillKept) {
    PlayOneSlide(StartBoard(3));
    const Board left = BattleInScene().Position();
    NextVisit(3).ContinueSavedGame();
    Battle& battle = NextVisit(3);
    ASSERT_TRUE(battle.OffersSavedGame());
    EXPECT_EQ(battle.OfferedGame()->board, left);
}

TEST_F(BattleSavedGameTest, AnOfferLeftUnansweredStaysForTheNextVisit) {
    PlayOneSlide(StartBoard(3));
    const Board left = BattleInScene().Position();
    NextVisit(3);
    Battle& battle = NextVisit(3);
    ASSERT_TRUE(battle.OffersSavedGame());
    EXPECT_EQ(battle.OfferedGame()->board, left);
}

// A page that is hidden may be closed without another frame: the game in play is written then, and
// goes on; given up afterwards, it is no longer kept.
TEST_F(BattleSavedGameTest, GoingToTheBackgroundWritesTheGameInPlayAndItPlaysOn) {
    Battle& battle = StartBoard(3);
    const fs::path file = dataFolder / "progress.json";
    PlayOneSlide(battle);
    EXPECT_FALSE(LoadProgress(file).data.games.contains(3)) << "not written while in play";

    engine::World::Get().SendApplicationPause(true);
    const Progress written = LoadProgress(file).data;
    ASSERT_TRUE(written.games.contains(3));
    EXPECT_EQ(written.games.at(3).board, battle.Position());
    EXPECT_EQ(written.games.at(3).moves, 1);
    engine::World::Get().SendApplicationPause(false);
    EXPECT_TRUE(battle.TakesMoves()) << "still in play";

    battle.Abandon();
    EXPECT_FALSE(LoadProgress(file).data.games.contains(3));
    engine::World::Get().SendApplicationPause(true);
    EXPECT_FALSE(LoadProgress(file).data.games.contains(3)) << "nothing in play to keep";
}

TEST_F(BattleSavedGameTest, NoGameIsKeptUnlessItWasBegunAndLeftUnwon) {
    enum class Play { Nothing, ShuffleOnly, Restart, Win };
    const struct {
        const char* name;
        Play play;
    } cases[] = {{"never shuffled", Play::Nothing},
                 {"shuffled, never touched", Play::ShuffleOnly},
                 {"restarted", Play::Restart},
                 {"won", Play::Win}};
    for (const auto& c : cases) {
        Battle& battle = StartBoard(3);
        switch (c.play) {
        case Play::Nothing:
            break;
        case Play::ShuffleOnly:
            battle.ShuffleBoxes();
            break;
        case Play::Restart:
            PlayOneSlide(battle);
            battle.Abandon();
            break;
        case Play::Win: // on the solved board: a slide and back
            TapCell({2, 1});
            SettleSlides();
            TapCell({2, 2});
            ASSERT_TRUE(Battle::pauseUpdate);
            Frames(40);
            break;
        }
        NextVisit(3);
        EXPECT_FALSE(BattleInScene().OffersSavedGame()) << c.name;
        EXPECT_FALSE(Stored().games.contains(3)) << c.name;
    }
}

TEST_F(BattleSavedGameTest, AWinCountsItsTimeAndMovesAndTellsTheWinFormOfANewRecord) {
    // On the solved board: two slides, then four slower ones, to win twice.
    StartBoard(3);
    TapCell({2, 1});
    Frames(30);
    TapCell({2, 2});
    const float firstTime = Battle::gameTime;
    EXPECT_EQ(Battle::lastWin.moves, 2);
    EXPECT_TRUE(Battle::lastWin.newBestTime);
    EXPECT_TRUE(Battle::lastWin.newFewestMoves);
    Frames(40);

    StartBoard(3);
    for (const Cell cell : {Cell{2, 1}, Cell{2, 0}, Cell{2, 1}}) {
        TapCell(cell);
        Frames(20);
    }
    TapCell({2, 2});
    EXPECT_EQ(Battle::lastWin.moves, 4);
    EXPECT_FALSE(Battle::lastWin.newBestTime);
    EXPECT_FALSE(Battle::lastWin.newFewestMoves);
    const RankStats stats = StatsOf(Stored(), 3);
    EXPECT_EQ(stats.won, 2);
    EXPECT_EQ(stats.fewestMoves, 2);
    EXPECT_FLOAT_EQ(static_cast<float>(stats.wonSeconds), firstTime + Battle::gameTime);
    Frames(40);
}

} // namespace
} // namespace Game::test
