#include "battle_fixture.h"

#include "engine/ui/image.h"

namespace Game::test {
namespace {

class BattleHintTest : public BattleTest {
protected:
    int HintedTiles() const {
        int count = 0;
        for (const engine::Ref<Box>& box : BattleInScene().Boxes()) {
            count += box->IsHinted() ? 1 : 0;
        }
        return count;
    }
    const Progress& Stored() const { return *manager->GetProgress(); }
};

// The mark does not lean on its colour alone: an outline and an arrow that points the way the tile
// slides, both in the theme's colours for the hint.
TEST_F(BattleHintTest, TheMarkPointsTowardsTheEmptyCell) {
    Battle& battle = StartBoard(3);
    TapCell({2, 1}); // the empty cell is now at (2, 1)
    const struct {
        Cell cell;
        float degrees;
    } cases[] = {{{2, 2}, 180.0f}, {{2, 0}, 0.0f}, {{0, 1}, -90.0f}, {{1, 1}, -90.0f}};
    for (const auto& c : cases) {
        battle.MarkHint(c.cell);
        const Box* box = battle.BoxAt(c.cell);
        ASSERT_TRUE(box->hintArrow && box->hintOutline && box->hintArrowGlyph && box->hintArrowHalo);
        EXPECT_NEAR(box->hintArrow->localEulerAngles().z, c.degrees, 1e-4f)
            << c.cell.row << "," << c.cell.col;
        EXPECT_EQ(box->hintOutline->colorName, "hintMark");
        EXPECT_EQ(box->hintArrowGlyph->colorName, "hintMark");
        EXPECT_EQ(box->hintArrowHalo->colorName, "hintHalo");
    }
}

TEST_F(BattleHintTest, TheMarkGoesWithTheNextSlide) {
    Battle& battle = StartBoard(3);
    TapCell({2, 1});
    EXPECT_FALSE(battle.Hinted());
    battle.MarkHint({2, 2});
    EXPECT_TRUE(battle.BoxAt({2, 2})->IsHinted());
    EXPECT_EQ(HintedTiles(), 1);
    battle.MarkHint({1, 1});
    EXPECT_EQ(HintedTiles(), 1) << "one mark at a time";
    TapCell({1, 1});
    EXPECT_EQ(HintedTiles(), 0);
    EXPECT_TRUE(battle.Hinted()) << "the game stays hinted";
    battle.MarkHint(battle.Position().Blank()); // nothing to mark there
    EXPECT_EQ(HintedTiles(), 0);
}

TEST_F(BattleHintTest, AGameWonWithAHintCountsAsWonButSetsNoRecord) {
    Battle& battle = StartBoard(3);
    TapCell({2, 1});
    SettleSlides();
    battle.MarkHint({2, 2});
    TapCell({2, 2});
    EXPECT_TRUE(Battle::lastWin.hinted);
    EXPECT_FALSE(Battle::lastWin.newBestTime);
    EXPECT_FALSE(Battle::lastWin.newFewestMoves);
    EXPECT_EQ(manager->GetRecord(3), 0.0f);
    const RankStats stats = StatsOf(Stored(), 3);
    EXPECT_EQ(stats.won, 1);
    EXPECT_EQ(stats.fewestMoves, 0);
    Frames(40);

    // The next game of the rank starts without a hint, and sets its records.
    StartBoard(3);
    TapCell({2, 1});
    SettleSlides();
    TapCell({2, 2});
    EXPECT_FALSE(Battle::lastWin.hinted);
    EXPECT_TRUE(Battle::lastWin.newBestTime);
    EXPECT_EQ(StatsOf(Stored(), 3).fewestMoves, 2);
    Frames(40);
}

TEST_F(BattleHintTest, AHintedGameLeftAndTakenUpAgainStaysHinted) {
    Battle& first = StartBoard(3);
    first.ShuffleBoxes();
    TapCell({2, 1});
    first.MarkHint(first.Position().Blank());
    first.MarkHint({1, 1});
    ASSERT_TRUE(first.Hinted());
    Battle::rank = 3;
    ASSERT_TRUE(engine::World::Get().LoadSceneNow("BattleTest"));
    Frames(1);
    ASSERT_TRUE(Stored().games.contains(3));
    EXPECT_TRUE(Stored().games.at(3).hinted);
    Battle& again = BattleInScene();
    ASSERT_TRUE(again.OffersSavedGame());
    EXPECT_FALSE(again.Hinted()) << "a new board until the game is taken up";
    again.ContinueSavedGame();
    again.ShuffleBoxes();
    EXPECT_TRUE(again.Hinted());
}

} // namespace
} // namespace Game::test
