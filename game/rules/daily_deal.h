#pragma once
// The daily deal: one position per board size per UTC day, the same in every copy and build of the
// game, uniformly random among the solvable positions; and the calendar days it is keyed by.

#include "game/rules/board.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Game {

// A calendar day as the number of days since 1970-01-01 (negative before it), proleptic Gregorian.
using DayNumber = std::int32_t;

// The day of a "YYYY-MM-DD" text (years 0001 to 9999); none for any other text or a day no
// calendar has (2025-02-29).
std::optional<DayNumber> ParseIsoDate(std::string_view text);
// "YYYY-MM-DD".
std::string IsoDate(DayNumber day);

// The UTC day of a moment given in milliseconds since 1970-01-01T00:00:00Z.
DayNumber UtcDayOf(std::int64_t unixMilliseconds);
// "YYYY-MM-DDTHH:MM:SSZ" of such a moment.
std::string IsoDateTime(std::int64_t unixMilliseconds);
// The system clock now, in milliseconds since 1970-01-01T00:00:00Z.
std::int64_t UnixMillisecondsNow();

// The deal of the rank (3 to 6) for the day.
Board DailyDeal(DayNumber day, int rank);

} // namespace Game
