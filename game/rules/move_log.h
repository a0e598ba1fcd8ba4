#pragma once
// The moves of a game with their times, as kept for replays. Every move is a touch that slid
// something; after it the empty cell stands on the touched cell, so the log keeps that cell, and
// touching the same cells again from the same deal plays the same game, undos and redos included.
//
// As text, one move after another: the cell's row-major index as one letter (A..Z for 0..25, a..j
// for 26..35), then the milliseconds since the move before (since the first touch for the first
// move) in decimal: "H312G150L98".

#include "game/rules/direction.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

struct TimedMove {
    Cell cell;
    std::int64_t milliseconds = 0; // since the first touch of the game

    bool operator==(const TimedMove&) const = default;
};

using MoveLog = std::vector<TimedMove>;

// A game of more moves keeps its figures only: nobody watches it back.
inline constexpr std::size_t kMostLoggedMoves = 5000;

// The clock's seconds as the whole milliseconds the log and the history keep, shown as the clock
// showed them (ShownMilliseconds; 0 for none, and at most a thousand years).
std::int64_t MillisecondsOf(float seconds);

// The log as text. Cells must lie on the board and times never go back.
std::string EncodeMoveLog(int rank, const MoveLog& moves);

// The log of a text; none when it is not one for the rank.
std::optional<MoveLog> DecodeMoveLog(int rank, std::string_view text);

// True when DecodeMoveLog would read the text, without building the log.
bool IsWellFormedMoveLog(int rank, std::string_view text);

} // namespace Game
