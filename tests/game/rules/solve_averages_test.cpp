#include "game/rules/solve_averages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
namespace {

// Solves numbered from 1, in seconds; a negative number is a hinted solve of that many seconds.
std::vector<TimedSolve> Solves(std::initializer_list<double> seconds, int firstOrdinal = 1) {
    std::vector<TimedSolve> solves;
    int ordinal = firstOrdinal;
    for (const double s : seconds) {
        solves.push_back({.ordinal = ordinal++,
                          .milliseconds = static_cast<std::int64_t>((s < 0 ? -s : s) * 1000.0 + 0.5),
                          .hinted = s < 0});
    }
    return solves;
}

constexpr Average kNone{};

Average Seconds(double seconds) {
    return Average::Of(seconds * 1000.0);
}

std::string Describe(const Average& average) {
    switch (average.kind) {
    case Average::Kind::None:
        return "none";
    case Average::Kind::Dnf:
        return "DNF";
    case Average::Kind::Time:
        return std::to_string(average.milliseconds / 1000.0);
    }
    return "?";
}

void ExpectAverage(const Average& actual, const Average& expected, const std::string& what) {
    EXPECT_EQ(actual.kind, expected.kind) << what << ": " << Describe(actual);
    EXPECT_NEAR(actual.milliseconds, expected.milliseconds, 1e-6) << what;
}

// Each case worked by hand: the window's times sorted, the first and the last left out, the rest
// averaged.
TEST(SolveAverages, OfFiveAndTwelveAsWorkedByHand) {
    struct Case {
        const char* what;
        std::vector<TimedSolve> solves;
        Average current5, best5, current12, best12;
        std::optional<double> meanSeconds;
    };
    const Case cases[] = {
        {"no solves", Solves({}), kNone, kNone, kNone, kNone, std::nullopt},
        {"four solves: no average yet", Solves({10, 11, 12, 13}), kNone, kNone, kNone, kNone, 11.5},
        // 8 9 10 11 12: 9 + 10 + 11 = 30, / 3
        {"five solves", Solves({10, 12, 8, 11, 9}), Seconds(10), Seconds(10), kNone, kNone, 10},
        // the newest five, 12 8 11 9 20, sorted 8 9 11 12 20: (9 + 11 + 12) / 3
        {"six solves, the newest slow", Solves({10, 12, 8, 11, 9, 20}), Seconds(32.0 / 3), Seconds(10), kNone,
         kNone, 70.0 / 6},
        // one hinted solve is the worst: 10 11 12 13 [hinted] -> (11 + 12 + 13) / 3
        {"one hinted solve is left out as the worst", Solves({10, 11, 12, 13, -5}), Seconds(12), Seconds(12),
         kNone, kNone, 11.5},
        {"two hinted solves are a DNF", Solves({10, -11, 12, -13, 14}), Average::Dnf(), Average::Dnf(), kNone,
         kNone, 12},
        // windows: (10 -11 12 -13 14) DNF, (-11 12 -13 14 15) DNF, (12 -13 14 15 16): 14 15 16 -> 15
        {"a DNF window before a good one", Solves({10, -11, 12, -13, 14, 15, 16}), Seconds(15), Seconds(15),
         kNone, kNone, 67.0 / 5},
        {"every solve hinted", Solves({-1, -2, -3, -4, -5}), Average::Dnf(), Average::Dnf(), kNone, kNone,
         std::nullopt},
        // twelve solves 1..12: the 5-windows average 2 3 4, 3 4 5 ... the best is 3, the current 10;
        // the 12-window leaves out 1 and 12: (2 + ... + 11) / 10 = 6.5
        {"twelve rising solves", Solves({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), Seconds(10), Seconds(3),
         Seconds(6.5), Seconds(6.5), 6.5},
        // 1..11 and one hinted: the hinted is the worst, 1 the best: (2 + ... + 11) / 10
        {"twelve with one hinted", Solves({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -0.5}), Seconds(10), Seconds(3),
         Seconds(6.5), Seconds(6.5), 6.0},
        {"twelve with two hinted", Solves({1, 2, 3, 4, 5, -6, 7, 8, 9, 10, 11, -0.5}), Seconds(10),
         Seconds(3), Average::Dnf(), Average::Dnf(), 60.0 / 10},
        {"ties keep one of each left out", Solves({5, 5, 5, 5, 5}), Seconds(5), Seconds(5), kNone, kNone, 5},
    };
    for (const Case& c : cases) {
        const Averages averages = AveragesOf(c.solves);
        ExpectAverage(averages.current5, c.current5, std::string(c.what) + ", current of 5");
        ExpectAverage(averages.best5, c.best5, std::string(c.what) + ", best of 5");
        ExpectAverage(averages.current12, c.current12, std::string(c.what) + ", current of 12");
        ExpectAverage(averages.best12, c.best12, std::string(c.what) + ", best of 12");
        ASSERT_EQ(averages.meanMilliseconds.has_value(), c.meanSeconds.has_value()) << c.what;
        if (c.meanSeconds) {
            EXPECT_NEAR(*averages.meanMilliseconds, *c.meanSeconds * 1000.0, 1e-6) << c.what;
        }
        EXPECT_EQ(averages.solves, static_cast<int>(c.solves.size())) << c.what;
    }
}

// Solves the history no longer keeps leave a gap in the numbering: no window spans it.
TEST(SolveAverages, NoWindowSpansAGapInTheNumbering) {
    std::vector<TimedSolve> solves = Solves({1, 1, 1, 1}, 1);
    const std::vector<TimedSolve> later = Solves({9, 9, 9, 9, 9}, 40);
    solves.insert(solves.end(), later.begin(), later.end());
    const Averages averages = AveragesOf(solves);
    ExpectAverage(averages.best5, Seconds(9), "best of 5 across a gap");
    ExpectAverage(averages.current5, Seconds(9), "current of 5");

    const std::vector<TimedSolve> broken = {
        {1, 1000, false}, {2, 1000, false}, {3, 1000, false}, {4, 1000, false}, {6, 1000, false}};
    ExpectAverage(CurrentAverage(broken, 5), kNone, "the newest five with a gap");
    ExpectAverage(BestAverage(broken, 5), kNone, "no five in a row");
}

TEST(SolveAverages, AWindowNeedsThreeSolves) {
    ExpectAverage(AverageOf(Solves({1, 2})), kNone, "two solves");
    ExpectAverage(AverageOf(Solves({1, 2, 30})), Seconds(2), "three solves");
}

} // namespace
} // namespace Game
