#pragma once
// What daily players keep: per board size the record of its daily deals, and the streak of
// consecutive UTC days on which a daily deal of any size was won.
//
// A daily deal counts for the day it belongs to, whenever it is finished, unless a later day's deal
// was won first (a game of an older day taken up again). Only the first win of a day's deal of a
// size can set that size's record: playing the same deal again knows the answer. A win after a hint
// counts as won, for the streak too, but sets no record.

#include "game/rules/daily_deal.h"

#include <cstdint>
#include <optional>

namespace Game {

struct DailyStreak {
    int current = 0; // days in a row up to lastDay
    int longest = 0;
    std::optional<DayNumber> lastDay; // the latest day whose deal was won

    bool operator==(const DailyStreak&) const = default;
};

struct DailyRecord {
    int won = 0;                       // days whose deal of this size was won
    std::int64_t bestMilliseconds = 0; // 0: no record yet
    std::optional<DayNumber> bestDay;  // the day of the record's deal
    std::optional<DayNumber> lastDay;  // the latest day whose deal of this size was won

    bool operator==(const DailyRecord&) const = default;
};

// The deal of `day` was won (at any size): the streak goes on from the day before, starts again
// after a gap, and stays as it is for a day already counted or one before it.
void CountDailyWin(DailyStreak& streak, DayNumber day);

// The streak a player has on `today`: it holds through the day after its last day, and is 0 after.
int StreakOn(const DailyStreak& streak, DayNumber today);

// The deal of `day` of this size was won in `milliseconds`; true when that sets the record.
bool CountDailyWin(DailyRecord& record, DayNumber day, std::int64_t milliseconds, bool hinted);

} // namespace Game
