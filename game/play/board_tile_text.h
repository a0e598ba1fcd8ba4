#pragma once
// The label of a tile: one sprite tag per decimal digit of its number, so that each digit is drawn
// as the sprite whose index is that digit.

#include <string>

namespace Game {

// "<sprite=1><sprite=2>" for tile 12. Numbers are written without sign or leading zeros.
std::string TileSpriteText(int num);

} // namespace Game
