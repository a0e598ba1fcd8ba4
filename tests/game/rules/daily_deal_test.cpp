#include "game/rules/daily_deal.h"

#include "game/rules/daily_record.h"
#include "game/rules/deal_code.h"
#include "game/rules/solver.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Game {
namespace {

TEST(IsoDate, ReadsOnlyDaysACalendarHas) {
    struct Case {
        const char* text;
        std::optional<DayNumber> day;
    };
    const Case cases[] = {
        {"1970-01-01", 0},
        {"1970-01-02", 1},
        {"1969-12-31", -1},
        {"2000-03-01", 11017},
        {"2024-02-29", 19782},
        {"0001-01-01", -719162},
        {"9999-12-31", 2932896},
        {"2025-02-29", std::nullopt},
        {"1900-02-29", std::nullopt},
        {"2025-13-01", std::nullopt},
        {"2025-00-10", std::nullopt},
        {"2025-04-31", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"2025-1-01", std::nullopt},
        {"2025-01-01 ", std::nullopt},
        {"2025/01/01", std::nullopt},
        {"+025-01-01", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseIsoDate(c.text), c.day) << c.text;
        if (c.day) {
            EXPECT_EQ(IsoDate(*c.day), c.text);
        }
    }
}

TEST(IsoDate, EveryDayOfFourCenturiesReadsBack) {
    const DayNumber from = *ParseIsoDate("1900-01-01");
    for (DayNumber day = from; day < from + 146097; ++day) {
        ASSERT_EQ(ParseIsoDate(IsoDate(day)), day) << IsoDate(day);
    }
}

TEST(UtcDay, OfAMomentBeforeAndAfterMidnight) {
    EXPECT_EQ(UtcDayOf(0), 0);
    EXPECT_EQ(UtcDayOf(86'399'999), 0);
    EXPECT_EQ(UtcDayOf(86'400'000), 1);
    EXPECT_EQ(UtcDayOf(-1), -1);
    EXPECT_EQ(IsoDateTime(1'710'411'751'250), "2024-03-14T10:22:31Z");
    EXPECT_EQ(IsoDateTime(-1), "1969-12-31T23:59:59Z");
}

TEST(DailyDeal, IsOneFixedSolvableDealPerRankAndDay) {
    const DayNumber day = *ParseIsoDate("2025-01-01");
    // Fixed for good: every copy of the game deals these on that day.
    const char* expected[] = {"36M9VG", "4FAE266SJ4*", "5037945YRVTWYXKQV6D",
                              "612WH3DKYAQ9EENPMHK37VNB0TVRXN"};
    std::set<std::string> codes;
    for (int rank = kMinRank; rank <= kMaxRank; ++rank) {
        const Board deal = DailyDeal(day, rank);
        EXPECT_EQ(deal.Rank(), rank);
        EXPECT_TRUE(IsSolvable(deal));
        EXPECT_EQ(DailyDeal(day, rank), deal);
        EXPECT_EQ(DealCode(deal), expected[rank - kMinRank]) << rank;
        for (DayNumber other = day; other < day + 30; ++other) {
            codes.insert(DealCode(DailyDeal(other, rank)));
        }
    }
    EXPECT_EQ(codes.size(), 4u * 30u) << "every day and rank has a deal of its own";
}

TEST(DailyStreak, CountsDaysInARowAndHoldsThroughTheNextDay) {
    DailyStreak streak;
    EXPECT_EQ(StreakOn(streak, 100), 0);
    struct Step {
        DayNumber won;
        int current;
        int longest;
        DayNumber lastDay;
    };
    const Step steps[] = {
        {100, 1, 1, 100}, {101, 2, 2, 101}, {101, 2, 2, 101}, // the same day again
        {102, 3, 3, 102}, {99, 3, 3, 102},                    // an older day's deal changes nothing
        {105, 1, 3, 105},                                     // a gap starts again
        {106, 2, 3, 106},
    };
    for (const Step& step : steps) {
        CountDailyWin(streak, step.won);
        EXPECT_EQ(streak.current, step.current) << step.won;
        EXPECT_EQ(streak.longest, step.longest) << step.won;
        EXPECT_EQ(streak.lastDay, step.lastDay) << step.won;
    }
    EXPECT_EQ(StreakOn(streak, 106), 2);
    EXPECT_EQ(StreakOn(streak, 107), 2) << "not yet broken the next day";
    EXPECT_EQ(StreakOn(streak, 108), 0);
}

TEST(DailyRecord, OnlyTheFirstUnhintedWinOfADayCanSetIt) {
    DailyRecord record;
    struct Step {
        DayNumber day;
        std::int64_t milliseconds;
        bool hinted;
        bool isRecord;
        int won;
        std::int64_t best;
    };
    const Step steps[] = {
        {10, 30'000, true, false, 1, 0},       // hinted: won, no record
        {10, 20'000, false, false, 1, 0},      // the same deal again
        {11, 40'000, false, true, 2, 40'000},  // the first record
        {12, 45'000, false, false, 3, 40'000}, // slower
        {13, 40'000, false, false, 4, 40'000}, // as fast is no record
        {14, 25'000, false, true, 5, 25'000},
        {14, 1'000, false, false, 5, 25'000}, // a second try of that day
        {9, 1'000, false, false, 5, 25'000},  // an older day's deal
    };
    for (const Step& step : steps) {
        EXPECT_EQ(CountDailyWin(record, step.day, step.milliseconds, step.hinted), step.isRecord) << step.day;
        EXPECT_EQ(record.won, step.won) << step.day;
        EXPECT_EQ(record.bestMilliseconds, step.best) << step.day;
    }
    EXPECT_EQ(record.bestDay, 14);
    EXPECT_EQ(record.lastDay, 14);
}

} // namespace
} // namespace Game
