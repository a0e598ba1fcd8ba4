#include "game/rules/move_log.h"

#include "game/rules/board.h"
#include "game/rules/clock_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Game {

namespace {

constexpr std::string_view kCellLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij";
// A gap of more than 11 digits (over three years) is no game's.
constexpr std::size_t kMostDigits = 11;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The cell index of each letter, -1 for other characters: thousands of stored logs are read at start.
constexpr std::array<std::int8_t, 256> kCellOfLetter = [] {
    std::array<std::int8_t, 256> cells{};
    cells.fill(-1);
    for (std::size_t i = 0; i < kCellLetters.size(); ++i) {
        cells[static_cast<unsigned char>(kCellLetters[i])] = static_cast<std::int8_t>(i);
    }
    return cells;
}();

// Reads the log move by move; `take` gets each cell index and time and says whether to go on.
template <class Take> bool ReadLog(int rank, std::string_view text, Take take) {
    if (!IsSupportedRank(rank)) {
        return false;
    }
    const std::size_t cells = static_cast<std::size_t>(rank * rank);
    std::int64_t time = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const int letter = kCellOfLetter[static_cast<unsigned char>(text[at])];
        if (letter < 0 || static_cast<std::size_t>(letter) >= cells) {
            return false;
        }
        const auto cell = static_cast<std::size_t>(letter);
        const std::size_t digitsFrom = ++at;
        std::int64_t gap = 0;
        while (at < text.size() && IsDigit(text[at]) && at - digitsFrom < kMostDigits) {
            gap = gap * 10 + (text[at] - '0');
            ++at;
        }
        if (at == digitsFrom || (at < text.size() && IsDigit(text[at])) ||
            gap > std::numeric_limits<std::int64_t>::max() - time) {
            return false;
        }
        time += gap;
        if (!take(cell, time)) {
            return false;
        }
    }
    return true;
}

} // namespace

std::int64_t MillisecondsOf(float seconds) {
    constexpr double kLongest = 1000.0 * 365.25 * 86400.0;
    if (!(seconds > 0.0f)) {
        return 0;
    }
    // Beyond 10,000 s the clock shows no tenths of a float's precision anyway.
    if (seconds < 10'000.0f) {
        return ShownMilliseconds(seconds);
    }
    return std::llround(std::min(static_cast<double>(seconds), kLongest) * 1000.0);
}

std::string EncodeMoveLog(int rank, const MoveLog& moves) {
    std::string text;
    std::int64_t time = 0;
    for (const TimedMove& move : moves) {
        text += kCellLetters[static_cast<std::size_t>(rank * move.cell.row + move.cell.col)];
        const std::int64_t at = std::max(move.milliseconds, time);
        text += std::to_string(at - time);
        time = at;
    }
    return text;
}

std::optional<MoveLog> DecodeMoveLog(int rank, std::string_view text) {
    MoveLog moves;
    const bool read = ReadLog(rank, text, [&moves, rank](std::size_t cell, std::int64_t time) {
        const int index = static_cast<int>(cell);
        moves.push_back({.cell = {index / rank, index % rank}, .milliseconds = time});
        return true;
    });
    return read ? std::optional<MoveLog>(std::move(moves)) : std::nullopt;
}

bool IsWellFormedMoveLog(int rank, std::string_view text) {
    return ReadLog(rank, text, [](std::size_t, std::int64_t) { return true; });
}

} // namespace Game
