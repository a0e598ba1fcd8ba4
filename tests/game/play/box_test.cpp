#include "game/play/box.h"

#include "support/world_fixture.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

// A tile under a parent scaled like a board of rank 3 with cells of 2 world units.
class BoxTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::GameObject& parent = engine::GameObject::Create("board");
        parent.transform().SetLocalPosition({1.0f, -1.0f, 0.0f});
        parent.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
        engine::GameObject& object = engine::GameObject::Create("tile");
        object.transform().SetParent(&parent.transform(), false);
        box = &object.AddComponent<Box>();
        box->moveSpeed = 10.0f;
        box->SetBoardRank(3);
        Frames(1); // physics steps reach a component from its first frame on
    }

    Box* box = nullptr;
};

TEST_F(BoxTest, MovingSnapsToTheCurrentCellAndAimsOneCellFurther) {
    box->SetRow(2);
    box->SetCol(1);
    box->transform().SetPosition({40.0f, 40.0f, 0.0f}); // wherever an earlier slide had got to
    box->Moving(kRight, {1.0f, -1.0f, 0.0f});

    EXPECT_EQ(box->transform().position(), (engine::Vec3{1.0f, -3.0f, 0.0f})) << "cell (2, 1) of rank 3";
    EXPECT_EQ(box->TargetPos(), (engine::Vec3{3.0f, -3.0f, 0.0f}));
    EXPECT_EQ((Cell{box->Row(), box->Col()}), (Cell{2, 2}));
    EXPECT_TRUE(box->IsMoving());

    box->Moving(kUp, {1.0f, -1.0f, 0.0f});
    EXPECT_EQ(box->transform().position(), (engine::Vec3{3.0f, -3.0f, 0.0f}))
        << "the slide under way ends at once";
    EXPECT_EQ(box->TargetPos(), (engine::Vec3{3.0f, -1.0f, 0.0f}));
    EXPECT_EQ((Cell{box->Row(), box->Col()}), (Cell{1, 2}));
}

TEST_F(BoxTest, ASlideAdvancesByTheSpeedEachPhysicsStepAndStopsExactlyOnTheTarget) {
    box->SetRow(0);
    box->SetCol(0);
    box->Moving(kDown, {1.0f, -1.0f, 0.0f}); // from y = 1 to y = -1 at 10 units per second

    Frames(1, 0.02);
    EXPECT_NEAR(box->transform().position().y, 0.8f, 1e-5f);
    EXPECT_TRUE(box->IsMoving());
    Frames(8, 0.02);
    EXPECT_NEAR(box->transform().position().y, -0.8f, 1e-5f);
    EXPECT_TRUE(box->IsMoving());
    Frames(2, 0.02);
    EXPECT_EQ(box->transform().position(), box->TargetPos());
    EXPECT_FALSE(box->IsMoving());
}

TEST_F(BoxTest, ASlideComesToRestWhereThePositionReadBackIsOffInTheLastBit) {
    // Cells of 1.2: a world position set through the board's matrix reads back slightly off.
    box->transform().parent()->SetLocalScale({1.2f, 1.2f, 1.2f});
    box->transform().parent()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    box->SetRow(1);
    box->SetCol(1);
    box->Moving(kLeft, {0.0f, 0.0f, 0.0f});
    Frames(30, 0.02);
    EXPECT_FALSE(box->IsMoving());
    EXPECT_NEAR(box->transform().position().x, -1.2f, 1e-5f);
}

} // namespace
} // namespace Game
