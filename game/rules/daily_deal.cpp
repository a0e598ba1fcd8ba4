#include "game/rules/daily_deal.h"

#include "game/rules/deal_random.h"

#include <chrono>
#include <cstdio>

namespace Game {

namespace {

// Fixed for good: changing it changes every daily deal.
constexpr std::uint64_t kDailySalt = 0x736C6964655F6461ull;

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

struct CivilDate {
    int year;
    int month; // 1..12
    int day;   // 1..31
};

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 in the proleptic Gregorian calendar, counted in 400-year eras that start on
// 1 March, so that the leap day is the last day of a year.
DayNumber DaysFromCivil(CivilDate date) {
    const int year = date.month <= 2 ? date.year - 1 : date.year;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilFromDays(DayNumber days) {
    const int z = days + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int dayOfEra = z - era * 146097;
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const int month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    return {.year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0), .month = month, .day = day};
}

std::optional<int> Digits(std::string_view text) {
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::optional<DayNumber> ParseIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const std::optional<int> year = Digits(text.substr(0, 4));
    const std::optional<int> month = Digits(text.substr(5, 2));
    const std::optional<int> day = Digits(text.substr(8, 2));
    if (!year || !month || !day || *year < 1 || *month < 1 || *month > 12 || *day < 1 ||
        *day > DaysInMonth(*year, *month)) {
        return std::nullopt;
    }
    return DaysFromCivil({.year = *year, .month = *month, .day = *day});
}

std::string IsoDate(DayNumber day) {
    const CivilDate date = CivilFromDays(day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

DayNumber UtcDayOf(std::int64_t unixMilliseconds) {
    const std::int64_t day = unixMilliseconds / kMillisecondsPerDay;
    return static_cast<DayNumber>(unixMilliseconds % kMillisecondsPerDay < 0 ? day - 1 : day);
}

std::string IsoDateTime(std::int64_t unixMilliseconds) {
    const DayNumber day = UtcDayOf(unixMilliseconds);
    const std::int64_t second = (unixMilliseconds - std::int64_t{day} * kMillisecondsPerDay) / 1000;
    char time[16];
    std::snprintf(time, sizeof time, "T%02d:%02d:%02dZ", static_cast<int>(second / 3600),
                  static_cast<int>(second / 60 % 60), static_cast<int>(second % 60));
    return IsoDate(day) + time;
}

std::int64_t UnixMillisecondsNow() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

Board DailyDeal(DayNumber day, int rank) {
    // The day and the rank in one seed; SplitMix64 in the generator spreads neighbouring seeds.
    const std::uint64_t seed =
        kDailySalt ^ ((static_cast<std::uint64_t>(static_cast<std::uint32_t>(day)) << 8) |
                      static_cast<std::uint64_t>(static_cast<std::uint8_t>(rank)));
    DealRandom random(seed);
    return RandomSolvablePosition(rank, random);
}

} // namespace Game
