#include "game/play/cell_position.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

TEST(CellPosition, TheBoardIsCentredOnItsOriginWithRowsGrowingDownwards) {
    EXPECT_EQ(CellCentre(3, {0, 0}), (engine::Vec3{-1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(CellCentre(4, {3, 3}), (engine::Vec3{1.5f, -1.5f, 0.0f}));
    EXPECT_EQ(CellPosition({1.0f, -1.0f, 0.0f}, 2.0f, 3, {2, 1}), (engine::Vec3{1.0f, -3.0f, 0.0f}));
}

} // namespace
} // namespace Game
