/*
 * Builds the label from the number's decimal text, one tag per digit; 0 gives a single tag.
 */
#include "game/play/board_tile_text.h"

namespace Game {

std::string TileSpriteText(int num) {
    std::string text;
    for (const char digit : std::to_string(num)) {
        if (digit == '-') {
            continue;
        }
        text += "<sprite=";
        text += digit;
        text += '>';
    }
    return text;
}

} // namespace Game
