#include "battle_fixture.h"

#include <vector>

namespace Game::test {
namespace {

using engine::PointerPhase;

// Rank 4, solved: the empty cell is (3, 3).
// Screen pixels below the board, where no tile is.
constexpr engine::Vec2 kOffTheBoard{20.0f, 20.0f};

// Row by row with 0 for the empty cell, the same form that Layout returns.
const std::vector<int> kSolved4 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};

TEST_F(BattleTest, ATapOnTheFarthestTileOfTheRowSlidesTheWholeRunOneCell) {
    Battle& battle = StartBoard(4);
    TapCell({3, 0});

    EXPECT_EQ(battle.BlankPos(), (Cell{3, 0}));
    EXPECT_EQ(Layout(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 13, 14, 15}));
    for (int num : {13, 14, 15}) {
        // Boxes are indexed by tile number less one, wherever the tile lies, so tile 13 is
        // Boxes()[12].
        const Box& box = *battle.Boxes()[static_cast<std::size_t>(num - 1)];
        EXPECT_TRUE(box.IsMoving()) << num;
        EXPECT_EQ(box.TargetPos(), CellWorld({box.Row(), box.Col()})) << num;
    }
    EXPECT_FALSE(battle.Boxes()[11]->IsMoving()) << "tile 12 is in another row";
    EXPECT_EQ(LastSound(), kClickSound);

    SettleSlides();
    for (int num : {13, 14, 15}) {
        const Box& box = *battle.Boxes()[static_cast<std::size_t>(num - 1)];
        EXPECT_EQ(box.transform().position(), box.TargetPos()) << "a slide ends exactly on its cell";
    }

    // The empty cell is now (3, 0), in line with this touch: tiles 1, 5 and 9 each go down one
    // row.
    TapCell({0, 0});
    EXPECT_EQ(battle.BlankPos(), (Cell{0, 0})) << "then a column slides down";
    EXPECT_EQ(Layout(), (std::vector<int>{0, 2, 3, 4, 1, 6, 7, 8, 5, 10, 11, 12, 9, 13, 14, 15}));
}

TEST_F(BattleTest, ADragThatEndsElsewhereActsAsATapOnTheTileWhereItBegan) {
    Battle& battle = StartBoard(4);
    // Tile 8 is in the empty cell's column, so tiles 8 and 12 move down. The finger then passes
    // over (0, 0) and lifts off the tiles, and neither place has a say in the move.
    engine::Input::QueuePointer(1, PointerPhase::Down, CellScreen({1, 3}));
    Frames(1);
    engine::Input::QueuePointer(1, PointerPhase::Move, CellScreen({0, 0}));
    Frames(1);
    EXPECT_EQ(Layout(), kSolved4) << "nothing moves before the finger is lifted";
    engine::Input::QueuePointer(1, PointerPhase::Up, {5.0f, 5.0f});
    Frames(1);

    EXPECT_EQ(battle.BlankPos(), (Cell{1, 3}));
    EXPECT_EQ(Layout(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 9, 10, 11, 8, 13, 14, 15, 12}));
}

TEST_F(BattleTest, ACancelledTouchMovesNothingAndPlaysNothing) {
    Battle& battle = StartBoard(4);
    // Tile 15 is next to the empty cell, so with a release in place of the cancel this touch would
    // both move it and click.
    engine::Input::QueuePointer(1, PointerPhase::Down, CellScreen({3, 2}));
    engine::Input::QueuePointer(1, PointerPhase::Cancel, CellScreen({3, 2}));
    Frames(2);
    Tap(kOffTheBoard);

    EXPECT_EQ(Layout(), kSolved4);
    EXPECT_EQ(battle.BlankPos(), (Cell{3, 3}));
    EXPECT_EQ(LastSound(), "");
}

TEST_F(BattleTest, FramesWithTwoTouchesHandleNoneOfThemWhileTheClockRuns) {
    Battle& battle = StartBoard(4);
    TapCell({0, 0}); // out of line: starts the clock, moves nothing
    const float started = Battle::gameTime;

    // Both touched tiles, 15 and 12, are neighbours of the empty cell, so either touch alone would
    // move one. One frame for the presses and two for the releases give the three frames that the
    // clock must still count.
    engine::Input::QueuePointer(1, PointerPhase::Down, CellScreen({3, 2}));
    engine::Input::QueuePointer(2, PointerPhase::Down, CellScreen({2, 3}));
    Frames(1);
    engine::Input::QueuePointer(1, PointerPhase::Up, CellScreen({3, 2}));
    engine::Input::QueuePointer(2, PointerPhase::Up, CellScreen({2, 3}));
    Frames(2);

    EXPECT_EQ(Layout(), kSolved4);
    EXPECT_EQ(battle.BlankPos(), (Cell{3, 3}));
    EXPECT_FLOAT_EQ(Battle::gameTime, started + 3.0f / 60.0f);
}

TEST_F(BattleTest, ATapOnATileOutOfLineClicksStartsTheClockAndMovesNothing) {
    StartBoard(3);
    Tap(kOffTheBoard);
    EXPECT_EQ(LastSound(), "");
    Frames(1);
    EXPECT_EQ(Battle::gameTime, 0.0f) << "a touch off the tiles does not start the clock";

    TapCell({0, 0});
    EXPECT_EQ(LastSound(), kClickSound);
    EXPECT_EQ(Layout(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 0}));
    Frames(1);
    EXPECT_GT(Battle::gameTime, 0.0f);
}

TEST_F(BattleTest, AMoveDuringASlideSnapsTheTileToItsCellBeforeItSlidesOn) {
    Battle& battle = StartBoard(3);
    const Box& tile8 = *battle.Boxes()[7];
    TapCell({2, 1}); // 8 slides right
    ASSERT_TRUE(tile8.IsMoving());
    // The tile is still between two cells, so the tap aims at where it is drawn. Its Row and Col
    // already say (2, 2), which puts it in line with the empty cell at (2, 1).
    Tap(ScreenPoint(tile8.transform().position())); // and straight back, before it got there

    EXPECT_EQ(battle.BlankPos(), (Cell{2, 2}));
    EXPECT_EQ((Cell{tile8.Row(), tile8.Col()}), (Cell{2, 1}));
    EXPECT_EQ(tile8.TargetPos(), CellWorld({2, 1}));
    SettleSlides();
    EXPECT_EQ(tile8.transform().position(), CellWorld({2, 1}));
    // Sliding back solved the board: the win routine ends before the world is reset, which does
    // not yet cope with a routine stopped as its owner goes.
    Frames(30);
}

TEST_F(BattleTest, AnArrowSlideGoesThroughTheSameRuleAsATap) {
    Battle& battle = StartBoard(3);
    EXPECT_FALSE(battle.SlideTowards(kLeft)) << "no tile right of the empty cell";
    Frames(1);
    EXPECT_EQ(LastSound(), "");
    EXPECT_EQ(Battle::gameTime, 0.0f) << "a slide that moves nothing does not start the clock";

    EXPECT_TRUE(battle.SlideTowards(kRight));
    EXPECT_EQ(Layout(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 8}));
    EXPECT_TRUE(battle.Boxes()[7]->IsMoving());
    EXPECT_EQ(LastSound(), kClickSound);
    Frames(12);
    EXPECT_FLOAT_EQ(Battle::gameTime, 12.0f / 60.0f);

    Battle::pauseUpdate = true;
    EXPECT_FALSE(battle.SlideTowards(kLeft)) << "an inert board takes no slide";
    Battle::pauseUpdate = false;
    EXPECT_TRUE(battle.SlideTowards(kLeft));
    EXPECT_TRUE(Battle::pauseUpdate) << "sliding back solved the board: won at once";
    EXPECT_EQ(manager->GetRecord(3), 0.2f);
    Frames(31); // the win form opens before the world is reset
}

TEST_F(BattleTest, EveryTouchThatSlidesIsAMoveAndUndoSlidesItBackAsOneMore) {
    Battle& battle = StartBoard(4);
    EXPECT_EQ(MovesText(), "0");
    EXPECT_FALSE(battle.CanUndo());
    TapCell({3, 0});
    TapCell({0, 0});
    TapCell({1, 1}); // out of line: no move
    SettleSlides();
    EXPECT_EQ(battle.Moves(), 2);
    EXPECT_EQ(MovesText(), "2");
    const std::vector<int> afterTwo = Layout();

    ASSERT_TRUE(battle.Undo());
    EXPECT_EQ(Layout(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 13, 14, 15}));
    for (int num : {1, 5, 9}) {
        const Box& box = *battle.Boxes()[static_cast<std::size_t>(num - 1)];
        EXPECT_TRUE(box.IsMoving()) << num << " slides back up";
        EXPECT_EQ(box.TargetPos(), CellWorld({box.Row(), box.Col()})) << num;
    }
    EXPECT_EQ(MovesText(), "3");
    EXPECT_TRUE(battle.CanRedo());
    const float clock = Battle::gameTime;
    SettleSlides();
    EXPECT_GT(Battle::gameTime, clock) << "the clock runs on";

    ASSERT_TRUE(battle.Redo());
    EXPECT_EQ(Layout(), afterTwo);
    EXPECT_EQ(battle.Moves(), 4);
    EXPECT_FALSE(battle.CanRedo());

    Battle::pauseUpdate = true;
    EXPECT_FALSE(battle.Undo()) << "an inert board takes no undo";
    EXPECT_EQ(Layout(), afterTwo);
}

TEST_F(BattleTest, AnInertBoardIgnoresTouches) {
    Battle& battle = StartBoard(3);
    // StartBoard leaves the board live, so the flag has to be set after it. Tile 8 could move,
    // which makes the unchanged BlankPos a real check.
    Battle::pauseUpdate = true;
    TapCell({2, 1});
    Frames(3);
    EXPECT_EQ(battle.BlankPos(), (Cell{2, 2}));
    EXPECT_EQ(LastSound(), "");
    EXPECT_EQ(Battle::gameTime, 0.0f);
}

} // namespace
} // namespace Game::test
