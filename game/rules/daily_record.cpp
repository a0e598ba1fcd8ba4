#include "game/rules/daily_record.h"

#include "game/rules/saturating_count.h"

#include <algorithm>

namespace Game {

void CountDailyWin(DailyStreak& streak, DayNumber day) {
    if (streak.lastDay && day <= *streak.lastDay) {
        return;
    }
    const bool continues = streak.lastDay && day == *streak.lastDay + 1;
    if (continues) {
        SaturatingIncrement(streak.current);
    } else {
        streak.current = 1;
    }
    streak.longest = std::max(streak.longest, streak.current);
    streak.lastDay = day;
}

int StreakOn(const DailyStreak& streak, DayNumber today) {
    if (!streak.lastDay || today > *streak.lastDay + 1) {
        return 0;
    }
    return streak.current;
}

bool CountDailyWin(DailyRecord& record, DayNumber day, std::int64_t milliseconds, bool hinted) {
    const bool firstWinOfTheDay = !record.lastDay || day > *record.lastDay;
    if (!firstWinOfTheDay) {
        return false;
    }
    SaturatingIncrement(record.won);
    record.lastDay = day;
    if (hinted || (record.bestMilliseconds != 0 && record.bestMilliseconds <= milliseconds)) {
        return false;
    }
    record.bestMilliseconds = milliseconds;
    record.bestDay = day;
    return true;
}

} // namespace Game
