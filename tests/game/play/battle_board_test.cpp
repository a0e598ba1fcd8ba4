/*
 * Checks how the puzzle board is built and shuffled. A board starts solved, with its shuffled
 * position prepared but waiting; ShuffleBoxes then applies that position once. The rank, which is
 * the number of cells along a side, is a static value that the board takes up when its scene
 * loads. Tiles are numbered from 1 and one cell stays empty, which Layout reports as 0.
 */
#include "battle_fixture.h"

#include "engine/core/layers.h"
#include "engine/ui/rich_text_label.h"
#include "game/state/game_define.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <numeric>

namespace Game::test {
namespace {

using ::testing::ElementsAre;

// The parameter is the rank. Tests that need one fixed rank use BattleTest directly, so they are
// not repeated for each value.
class BattleBoardTest : public BattleTest, public ::testing::WithParamInterface<int> {};

TEST_P(BattleBoardTest, BuildsTheSolvedBoardInertWithItsTilesOnTheirCells) {
    // A value left over from an earlier game, so that the check for 0 below proves a reset.
    Battle::gameTime = 42.0f;
    const int rank = GetParam();
    Battle::rank = rank;
    ASSERT_TRUE(engine::World::Get().LoadSceneNow("BattleTest"));
    Frames(1);
    const Battle& battle = BattleInScene();
    // The settings table begins at rank 3, so rank 5 reads index 2.
    const float sc = battle.rcs[static_cast<std::size_t>(rank - 3)].sc;

    EXPECT_TRUE(Battle::pauseUpdate);
    EXPECT_EQ(Battle::gameTime, 0.0f);
    EXPECT_EQ(battle.transform().localScale(), (engine::Vec3{sc, sc, sc}));
    // The board grows with the rank while the tiles keep their size: at rank 6 it is scaled to
    // twice `sc`, at rank 3 to `sc` itself.
    const float boardScale = static_cast<float>(rank) / 3.0f * sc;
    EXPECT_EQ(battle.board->localScale(), (engine::Vec3{boardScale, boardScale, boardScale}));
    EXPECT_TRUE(battle.IsCompelete());
    EXPECT_TRUE(battle.HasShuffleData());

    ASSERT_EQ(battle.Boxes().size(), static_cast<std::size_t>(rank * rank - 1));
    const int boxLayer = engine::Layers::NameToLayer(GameDefine::BOX_LAYER);
    for (std::size_t i = 0; i < battle.Boxes().size(); ++i) {
        const Box& box = *battle.Boxes()[i];
        const int n = static_cast<int>(i);
        EXPECT_EQ(box.Num(), n + 1);
        // Tiles fill the rows from left to right. At rank 4, index 6 is tile 7 in row 1, column 2.
        EXPECT_EQ((Cell{box.Row(), box.Col()}), (Cell{n / rank, n % rank}));
        EXPECT_EQ(box.gameObject().layer(), boxLayer);
        EXPECT_EQ(box.transform().parent(), &battle.transform());
        // Tiles hang under the battle object, which already carries the scale `sc`, so their own
        // scale has to stay at 1.
        EXPECT_EQ(box.transform().localScale(), (engine::Vec3{1, 1, 1}));
        const engine::Vec3 expected = CellWorld({box.Row(), box.Col()});
        EXPECT_NEAR(box.transform().position().x, expected.x, 1e-5f) << box.Num();
        EXPECT_NEAR(box.transform().position().y, expected.y, 1e-5f) << box.Num();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRank, BattleBoardTest, ::testing::Values(3, 4, 5, 6));

TEST_F(BattleTest, TilesFromTheTemplateShowTheirNumberInDigitSprites) {
    Battle& battle = StartBoard(4);
    EXPECT_EQ(battle.Boxes()[6]->textPro->text, "<sprite=7>");
    // Index 11 is tile 12, whose two digits become two sprites in reading order.
    EXPECT_EQ(battle.Boxes()[11]->textPro->text, "<sprite=1><sprite=2>");
    ASSERT_TRUE(battle.Boxes()[0]->textPro->spriteAsset);
    EXPECT_EQ(battle.Boxes()[0]->textPro->spriteAsset->Name(), "digits");
    EXPECT_EQ(battle.Boxes()[0]->textPro->spriteAsset->cells().size(), 10u) << "one cell per digit";
    EXPECT_TRUE(battle.Boxes()[0]->canvas);
    EXPECT_GT(battle.Boxes()[0]->moveSpeed, 0.0f);
}

TEST_F(BattleTest, ShuffleBoxesMovesEveryTileToTheWaitingPositionOnce) {
    Battle& battle = StartBoard(5);
    battle.ShuffleBoxes();

    EXPECT_FALSE(battle.HasShuffleData());
    EXPECT_EQ(battle.BlankPos(), (Cell{4, 4})) << "the shuffle walks the empty cell home";
    std::vector<int> numbers = Layout();
    std::sort(numbers.begin(), numbers.end());
    std::vector<int> expected(25);
    std::iota(expected.begin(), expected.end(), 0);
    // Sorted, the 25 cells must give 0 to 24 without gaps, so a lost or doubled tile would show.
    EXPECT_EQ(numbers, expected) << "every cell but the empty one holds exactly one tile";
    for (const engine::Ref<Box>& box : battle.Boxes()) {
        const engine::Vec3 cell = CellWorld({box->Row(), box->Col()});
        EXPECT_NEAR(box->transform().position().x, cell.x, 1e-5f);
        EXPECT_NEAR(box->transform().position().y, cell.y, 1e-5f);
        EXPECT_FALSE(box->IsMoving()) << "the shuffle jumps, it does not slide";
    }

    const std::vector<int> shuffled = Layout();
    // Capturing begins after the first shuffle, so only the repeated call can supply the warning.
    engine::LogCapture log;
    battle.ShuffleBoxes();
    EXPECT_THAT(log.Texts(engine::LogLevel::Warning), ElementsAre("Battle: the board is already shuffled"));
    EXPECT_EQ(Layout(), shuffled);
}

TEST_F(BattleTest, TheReshuffleCheckReadsTheWaitingPosition) {
    Battle& battle = StartBoard(3);
    // The check has to be read before ShuffleBoxes, which uses up the waiting position. The layout
    // afterwards is that same position, so it can be counted to confirm the answer.
    const bool tooEasy = battle.CheckNeedReshuffle();
    battle.ShuffleBoxes();
    const std::vector<int> cells = Layout();
    int atHome = 0;
    for (int i = 0; i < 8; ++i) {
        // At rank 3, cell i is home to tile i + 1, and the eight cells counted leave out the last
        // one, which is empty.
        atHome += cells[static_cast<std::size_t>(i)] == i + 1 ? 1 : 0;
    }
    // Two tiles at home are still accepted; from three on, the position is reported as needing
    // another shuffle.
    EXPECT_EQ(tooEasy, atHome > 2);
    EXPECT_FALSE(battle.CheckNeedReshuffle()) << "nothing waits once the position is applied";
}

TEST_F(BattleTest, ARankWithoutSettingsBuildsTheNearestBoardInsteadOfReadingPastTheTable) {
    engine::LogCapture log;
    Battle& battle = StartBoard(9);
    EXPECT_THAT(log.Texts(engine::LogLevel::Error),
                ElementsAre("Battle: no board of rank 9, building rank 6"));
    // The static rank is corrected as well, so code that reads it later agrees with the 6 by 6
    // board and its 35 tiles.
    EXPECT_EQ(Battle::rank, 6);
    EXPECT_EQ(battle.Boxes().size(), 35u);
}

} // namespace
} // namespace Game::test
