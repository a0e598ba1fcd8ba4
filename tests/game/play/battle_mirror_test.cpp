#include "battle_fixture.h"

#include "game/rules/board.h"

#include <random>

namespace Game::test {
namespace {

// Random taps on shuffled boards, played on the touch screen and on a board of the rules alone:
// after every tap the tiles stand where that board says, and the battle's own board agrees.
TEST_F(BattleTest, TilesFollowTheBoardThroughRandomTouches) {
    std::mt19937 random(1405);
    for (int rank = kMinRank; rank <= kMaxRank; ++rank) {
        SCOPED_TRACE(rank);
        Battle& battle = StartBoard(rank);
        battle.ShuffleBoxes();
        Board reference = battle.Position();
        ASSERT_EQ(Layout(), reference.Cells());
        std::uniform_int_distribution<int> pick(0, rank - 1);
        // A deal may come out solved: the taps start from it all the same, and stop at a win.
        for (int tap = 0; tap < 40 && !(tap > 0 && reference.IsComplete()); ++tap) {
            const Cell cell{pick(random), pick(random)};
            reference.Touch(cell);
            TapCell(cell);
            SettleSlides();
            ASSERT_EQ(Layout(), reference.Cells()) << "tap " << tap;
            ASSERT_EQ(battle.Position(), reference) << "tap " << tap;
            ASSERT_EQ(battle.BlankPos(), reference.Blank()) << "tap " << tap;
            for (const engine::Ref<Box>& box : battle.Boxes()) {
                // Read back through the board's scale, a position may be off in the last bit.
                const engine::Vec3 centre = CellWorld({box->Row(), box->Col()});
                ASSERT_NEAR(box->transform().position().x, centre.x, 1e-5f) << box->Num();
                ASSERT_NEAR(box->transform().position().y, centre.y, 1e-5f) << box->Num();
            }
        }
    }
}

} // namespace
} // namespace Game::test
