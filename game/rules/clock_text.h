#pragma once
// How the game clock and best times are shown: seconds with one decimal, as a "0.0" number format
// writes a 32-bit float.

#include "game/rules/solve_averages.h"

#include <cstdint>
#include <string>

namespace Game {

// Seconds with one decimal, rounded half away from zero. Like that format, the float is first
// rounded to 7 significant digits (its own precision), then to one decimal, so 2.4499998 shows
// "2.5"; a value that rounds to zero shows "0.0" without a sign.
std::string ClockText(float seconds);

// Whole milliseconds of a positive time below 10,000 s that show as the clock shows `seconds`:
// ClockText of them over 1000 is ClockText(seconds). 0 for none (zero, negative, NaN, infinite).
std::int64_t ShownMilliseconds(float seconds);

// The time as the clock shows it, read back as a float: 12.26 gives 12.3.
float RoundedClockTime(float seconds);

// Game time from `seconds` until the clock shows another text: to the next half tenth past the
// shown value (never less than a millisecond, so that a text still the same asks again soon).
double SecondsUntilClockChanges(float seconds);

// A best time of 0 means no record and shows "-".
std::string BestTimeText(float record);

// An average as the clock shows times ("12.3"), a DNF as "—" and none yet as "-".
std::string AverageText(const Average& average);

} // namespace Game
