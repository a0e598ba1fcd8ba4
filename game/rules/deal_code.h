#pragma once
// Deal codes: a position written as text a player can read out, type, copy and paste. The code is
// the rank digit, then the position's index among all orderings of its cells (row-major values,
// 0 for the empty cell) in Crockford's base 32, padded to the same length for every code of a rank,
// then one check character: Crockford's check symbol of everything before it read as one base-32
// number, so a single wrong character or two neighbours swapped never pass unnoticed.
//
//   3 x 3: 6 characters, 4 x 4: 11, 5 x 5: 19, 6 x 6: 30
//
// Reading ignores case, dashes and spaces, and takes I and L for 1 and O for 0, as Crockford's
// encoding does.

#include "game/rules/board.h"

#include <optional>
#include <string>
#include <string_view>

namespace Game {

// Why a text is no deal code.
enum class DealCodeError {
    None,
    Empty,
    WrongRankDigit,  // the first character is no board size of the game
    BadCharacter,    // a character no code has
    WrongLength,     // too few or too many characters for its board size
    BadCheck,        // the check character does not match the rest
    IndexOutOfRange, // the number names no ordering of the board's cells
    Unsolvable,      // an ordering no sequence of slides solves
};

struct DealCodeParse {
    std::optional<Board> board;
    DealCodeError error = DealCodeError::None;
    // BadCharacter: the first character not allowed; WrongRankDigit: the first character. As typed
    // (a whole UTF-8 sequence), but a control character as \xHH.
    std::string character;
    // WrongLength: the rank and how many characters the text had, dashes and spaces left out.
    int rank = 0;
    int length = 0;
};

// The code of a position.
std::string DealCode(const Board& board);

// The position a code names, or why there is none.
DealCodeParse ParseDealCode(std::string_view text);

// The characters of every code of the rank.
int DealCodeLength(int rank);

// True when the text has the form of a code of the rank with a matching check character, as this
// game writes them (upper case, no dashes); whether it names a solvable position is left to
// ParseDealCode. Cheap enough to check thousands of stored codes at start.
bool IsWellFormedDealCode(std::string_view code, int rank);

// One English line saying why the parse failed ("the deal code's check character does not match").
std::string DealCodeErrorText(const DealCodeParse& parse);

} // namespace Game
