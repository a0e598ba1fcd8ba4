#include "game/rules/clock_record.h"
#include "game/rules/clock_text.h"
#include "game/rules/move_log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace Game {
namespace {

// Expected texts are what a "0.0" format of a 32-bit float gives: 7 significant digits first.
TEST(ClockText, RoundsToOneDecimalAsTheNumberFormatDoes) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {0.0f, "0.0"},
        {0.04f, "0.0"},
        {0.04999999f, "0.0"},
        {0.05f, "0.1"},
        {0.15f, "0.2"},
        {0.25f, "0.3"},      // exact half: away from zero
        {0.35f, "0.4"},      // just below half in binary, half at float precision
        {2.4499998f, "2.5"}, // rounded to 7 digits first, then to one decimal
        {7.05f, "7.1"},
        {0.95f, "1.0"},
        {9.95f, "10.0"},
        {12.25f, "12.3"},
        {12.26f, "12.3"},
        {12.35f, "12.4"},
        {99.95f, "100.0"},
        {123456.648f, "123456.6"},
        {123456.75f, "123456.8"},
        {1234566.5f, "1234567.0"},
        {1234567.8f, "1234568.0"},
        {12345665.0f, "12345670.0"},
        {16777216.0f, "16777220.0"},
        {1e20f, "100000000000000000000.0"},
        {1e-30f, "0.0"},
        {-0.0f, "0.0"},
        {-0.04f, "0.0"},
        {-0.05f, "-0.1"},
        {-1.25f, "-1.3"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClockText(c.seconds), c.text) << c.seconds;
    }
}

TEST(ClockText, RoundedTimeReadsTheShownTextBack) {
    EXPECT_EQ(RoundedClockTime(12.26f), 12.3f);
    EXPECT_EQ(RoundedClockTime(99.95f), 100.0f);
    EXPECT_EQ(RoundedClockTime(0.04f), 0.0f);
}

TEST(ClockText, TheTimeUntilTheTextChangesEndsWhereTheNextTextBegins) {
    for (const float seconds : {0.0f, 0.01f, 0.05f, 2.4499998f, 12.26f, 99.95f, 359.96f}) {
        const double wait = SecondsUntilClockChanges(seconds);
        const auto at = [&](double offset) { return ClockText(static_cast<float>(seconds + offset)); };
        EXPECT_EQ(at(wait - 1e-4), ClockText(seconds)) << seconds << ": not before";
        EXPECT_NE(at(wait + 1e-4), ClockText(seconds)) << seconds << ": but then";
    }
    EXPECT_EQ(SecondsUntilClockChanges(std::numeric_limits<float>::quiet_NaN()), 0.001)
        << "a text that never changes asks again soon rather than never";
}

TEST(ClockText, BestTimeOfZeroShowsADash) {
    EXPECT_EQ(BestTimeText(0.0f), "-");
    EXPECT_EQ(BestTimeText(12.3f), "12.3");
    EXPECT_EQ(AverageText(Average{}), "-");
    EXPECT_EQ(AverageText(Average::Dnf()), "—");
    EXPECT_EQ(AverageText(Average::Of(12'250.0)), "12.3");
    EXPECT_EQ(AverageText(Average::Of(59'949.0)), "59.9");
    EXPECT_EQ(BestTimeText(0.1f), "0.1");
}

// A solve's milliseconds (the history, the replay's clock, averages) show as its clock did: whole
// milliseconds rounded up could cross the half tenth the clock's text did not.
TEST(ShownMilliseconds, ShowAsTheClockShowedTheTime) {
    const struct {
        float seconds;
        std::int64_t milliseconds;
    } cases[] = {
        {1.8499f, 1849}, {1.85f, 1850}, {2.3f, 2300},       {0.0004f, 0},
        {0.0f, 0},       {-3.0f, 0},    {9999.9f, 9999900}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(ShownMilliseconds(c.seconds), c.milliseconds) << c.seconds;
    }
    std::mt19937 random(5);
    std::uniform_real_distribution<float> time(0.0f, 10'000.0f);
    for (int i = 0; i < 200'000; ++i) {
        const float seconds =
            i < 100'000 ? time(random) / 1000.0f * static_cast<float>(1 + i % 1000) / 1000.0f : time(random);
        const std::int64_t ms = MillisecondsOf(seconds); // as the history keeps it
        ASSERT_EQ(ClockText(static_cast<float>(static_cast<double>(ms) / 1000.0)), ClockText(seconds))
            << seconds << " kept as " << ms << " ms";
        ASSERT_LE(std::abs(static_cast<double>(ms) / 1000.0 - static_cast<double>(seconds)), 0.0011)
            << seconds;
    }
}

TEST(RecordAfterWin, FirstOrStrictlyFasterTimesAreStoredRounded) {
    const struct {
        const char* name;
        float record;
        float gameTime;
        std::optional<float> stored;
    } cases[] = {
        {"first record", 0.0f, 31.47f, 31.5f},
        {"faster", 20.5f, 18.04f, 18.0f},
        {"faster unrounded, equal rounded", 12.3f, 12.26f, 12.3f},
        {"equal", 12.3f, 12.3f, std::nullopt},
        {"slower unrounded, equal rounded", 12.3f, 12.31f, std::nullopt},
        {"slower", 12.3f, 40.0f, std::nullopt},
        {"rounds to zero with no record", 0.0f, 0.04f, 0.0f},
        {"rounds to zero against a record", 5.0f, 0.04f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RecordAfterWin(c.record, c.gameTime), c.stored) << c.name;
    }
    // A stored zero reads as no record, so the next win sets one again.
    EXPECT_EQ(RecordAfterWin(*RecordAfterWin(0.0f, 0.04f), 50.0f), 50.0f);
}

} // namespace
} // namespace Game
