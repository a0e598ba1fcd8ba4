/*
 * Pins the text built for a tile number: one sprite tag per decimal digit, so 20 keeps its
 * trailing zero.
 */
#include "game/play/board_tile_text.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

TEST(TileSpriteText, OneSpritePerDigitMostSignificantFirst) {
    EXPECT_EQ(TileSpriteText(7), "<sprite=7>");
    EXPECT_EQ(TileSpriteText(12), "<sprite=1><sprite=2>");
    EXPECT_EQ(TileSpriteText(20), "<sprite=2><sprite=0>");
    EXPECT_EQ(TileSpriteText(35), "<sprite=3><sprite=5>");
}

} // namespace
} // namespace Game
