#include "game/play/win_celebration.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Game {
namespace {

// Every cell of every rank bounces once, inside the celebration, and stands still before and after.
TEST(WinCelebration, EachTileBouncesOnceInsideTheCelebrationAndTheLastTileGrowsIntoItsCorner) {
    for (int rank = 3; rank <= 6; ++rank) {
        SCOPED_TRACE(rank);
        for (int row = 0; row < rank; ++row) {
            for (int col = 0; col < rank; ++col) {
                EXPECT_FLOAT_EQ(TileScaleInCelebration(0.0f, {row, col}, rank), 1.0f);
                EXPECT_NEAR(TileScaleInCelebration(kCelebrationSeconds, {row, col}, rank), 1.0f, 1e-6f);
                float highest = 1.0f;
                for (float t = 0.0f; t <= kCelebrationSeconds; t += 0.005f) {
                    const float scale = TileScaleInCelebration(t, {row, col}, rank);
                    EXPECT_GE(scale, 1.0f - 1e-6f);
                    highest = std::max(highest, scale);
                }
                EXPECT_GT(highest, 1.05f) << row << "," << col;
                EXPECT_LT(highest, 1.1f);
            }
        }
        EXPECT_EQ(LastTileScaleInCelebration(0.1f, rank), 0.0f) << "the last slide ends first";
        EXPECT_GT(LastTileScaleInCelebration(0.25f, rank), 1.0f) << "it overshoots a little";
        EXPECT_NEAR(LastTileScaleInCelebration(kCelebrationSeconds, rank), 1.0f, 1e-5f);
    }
    EXPECT_LT(kCelebrationSeconds, 0.5f) << "over before the win form";
}

// The wave runs from the top-left corner to the bottom-right one.
TEST(WinCelebration, TheWaveReachesTheFarCornerLast) {
    const auto peak = [](Cell cell) {
        float when = 0.0f;
        float highest = 0.0f;
        for (float t = 0.0f; t <= kCelebrationSeconds; t += 0.001f) {
            if (const float scale = TileScaleInCelebration(t, cell, 4); scale > highest) {
                highest = scale;
                when = t;
            }
        }
        return when;
    };
    EXPECT_LT(peak({0, 0}), peak({1, 1}));
    EXPECT_LT(peak({1, 1}), peak({3, 3}));
    EXPECT_NEAR(peak({0, 3}), peak({3, 0}), 0.002f);
}

} // namespace
} // namespace Game
