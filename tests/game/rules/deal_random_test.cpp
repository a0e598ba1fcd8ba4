#include "game/rules/deal_random.h"

#include "game/rules/board_shuffle.h"
#include "game/rules/solver.h"
#include "game/rules/three_by_three_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <vector>

namespace Game {
namespace {

// The generators' outputs are part of the daily deal: they must never change, in any build.
TEST(DealRandom, GivesTheSameNumbersInEveryBuild) {
    std::uint64_t state = 0;
    EXPECT_EQ(SplitMix64(state), 0xE220A8397B1DCDAFull); // the published first value for seed 0
    DealRandom random(2025);
    // As an independent implementation of the published algorithms gives them.
    const std::uint64_t expected[] = {14554718539493019951ull, 8897762224803717528ull,
                                      7563497911210613185ull};
    for (const std::uint64_t value : expected) {
        EXPECT_EQ(random.Next(), value);
    }
}

TEST(DealRandom, BelowStaysInItsRange) {
    DealRandom random(1);
    for (const std::uint64_t bound : {1ull, 2ull, 3ull, 36ull, 1ull << 63, ~0ull}) {
        for (int i = 0; i < 1000; ++i) {
            ASSERT_LT(random.Below(bound), bound);
        }
    }
}

TEST(RandomSolvablePosition, IsAlwaysASolvablePositionOfItsRank) {
    DealRandom random(3);
    for (int rank = kMinRank; rank <= kMaxRank; ++rank) {
        for (int i = 0; i < 2000; ++i) {
            const Board board = RandomSolvablePosition(rank, random);
            ASSERT_EQ(board.Rank(), rank);
            ASSERT_TRUE(IsSolvable(board));
        }
    }
}

// --- uniformity ------------------------------------------------------------------------------

// The regularised upper incomplete gamma function Q(a, x), by its series below a + 1 and its
// continued fraction above (Numerical Recipes' gser and gcf).
double UpperGammaQ(double a, double x) {
    if (x <= 0.0) {
        return 1.0;
    }
    const double logPrefix = -x + a * std::log(x) - std::lgamma(a);
    if (x < a + 1.0) {
        double term = 1.0 / a;
        double sum = term;
        for (int n = 1; n < 1000 && std::fabs(term) > std::fabs(sum) * 1e-15; ++n) {
            term *= x / (a + n);
            sum += term;
        }
        return 1.0 - sum * std::exp(logPrefix);
    }
    constexpr double kTiny = 1e-300;
    double b = x + 1.0 - a;
    double c = 1.0 / kTiny;
    double d = 1.0 / b;
    double h = d;
    for (int i = 1; i < 1000; ++i) {
        const double an = -i * (i - a);
        b += 2.0;
        d = an * d + b;
        d = std::fabs(d) < kTiny ? kTiny : d;
        c = b + an / c;
        c = std::fabs(c) < kTiny ? kTiny : c;
        d = 1.0 / d;
        const double step = d * c;
        h *= step;
        if (std::fabs(step - 1.0) < 1e-15) {
            break;
        }
    }
    return std::exp(logPrefix) * h;
}

struct ChiSquare {
    double statistic = 0.0;
    int degreesOfFreedom = 0;
    double pValue = 0.0;
};

// Observed counts per distance against the counts expected from the share of all solvable positions
// at each distance; distances are pooled from each end until every pool expects at least 5.
ChiSquare DistanceChiSquare(const std::vector<double>& observed, const std::vector<double>& positions) {
    const double draws = std::accumulate(observed.begin(), observed.end(), 0.0);
    const double total = std::accumulate(positions.begin(), positions.end(), 0.0);
    std::vector<std::pair<double, double>> pools; // observed, expected
    std::pair<double, double> pool{0.0, 0.0};
    for (std::size_t d = 0; d < observed.size(); ++d) {
        pool.first += observed[d];
        pool.second += positions[d] / total * draws;
        if (pool.second >= 5.0) {
            pools.push_back(pool);
            pool = {0.0, 0.0};
        }
    }
    pools.back().first += pool.first; // the last distances, too few to stand alone
    pools.back().second += pool.second;
    ChiSquare result;
    for (const auto& [seen, expected] : pools) {
        result.statistic += (seen - expected) * (seen - expected) / expected;
    }
    result.degreesOfFreedom = static_cast<int>(pools.size()) - 1;
    result.pValue = UpperGammaQ(result.degreesOfFreedom / 2.0, result.statistic / 2.0);
    return result;
}

// How many of the 181,440 solvable 3 x 3 positions lie at each distance (in single-tile moves).
std::vector<double> PositionsByDistance() {
    const ThreeByThreeTable& table = ThreeByThreeTable::Get();
    std::vector<double> counts;
    ThreeByThreeCells cells{};
    std::iota(cells.begin(), cells.end(), 0);
    do {
        if (const std::optional<int> moves = table.Moves(cells)) {
            counts.resize(std::max(counts.size(), static_cast<std::size_t>(*moves) + 1));
            counts[static_cast<std::size_t>(*moves)] += 1.0;
        }
    } while (std::next_permutation(cells.begin(), cells.end()));
    return counts;
}

template <class Deal> std::vector<double> DistancesOf(int deals, std::size_t distances, Deal deal) {
    const ThreeByThreeTable& table = ThreeByThreeTable::Get();
    std::vector<double> counts(distances);
    for (int i = 0; i < deals; ++i) {
        counts[static_cast<std::size_t>(*table.Moves(CellValues<9>(deal())))] += 1.0;
    }
    return counts;
}

TEST(RandomSolvablePosition, DealsEveryDistanceAsOftenAsThePositionsLieThere) {
    const std::vector<double> positions = PositionsByDistance();
    ASSERT_EQ(std::accumulate(positions.begin(), positions.end(), 0.0), 181440.0);
    ASSERT_EQ(positions.size(), 32u); // 0 to 31 moves
    DealRandom random(20250101);
    const ChiSquare fit = DistanceChiSquare(
        DistancesOf(200'000, positions.size(), [&random] { return RandomSolvablePosition(3, random); }),
        positions);
    std::printf("random-state deals, 200000 3 x 3: chi-square %.2f, %d degrees of freedom, p = %.3f\n",
                fit.statistic, fit.degreesOfFreedom, fit.pValue);
    RecordProperty("chi_square", std::to_string(fit.statistic));
    RecordProperty("p_value", std::to_string(fit.pValue));
    EXPECT_GT(fit.pValue, 0.001);

    // The same test tells a deal that is not uniform: the classic walk always ends with the empty
    // cell at the bottom right, so only even distances come up.
    std::int32_t seed = 0;
    const ChiSquare walk = DistanceChiSquare(
        DistancesOf(20'000, positions.size(), [&seed] { return Shuffle(3, 400, ++seed); }), positions);
    EXPECT_LT(walk.pValue, 1e-9) << walk.statistic;
}

TEST(UpperGammaQ, MatchesKnownChiSquareTails) {
    // Upper tails of the chi-square distribution: Q(k / 2, x / 2).
    EXPECT_NEAR(UpperGammaQ(0.5, 3.841 / 2), 0.05, 1e-4);
    EXPECT_NEAR(UpperGammaQ(5.0, 18.307 / 2), 0.05, 1e-4);
    EXPECT_NEAR(UpperGammaQ(15.0, 50.892 / 2), 0.01, 1e-4);
    EXPECT_NEAR(UpperGammaQ(15.0, 30.0 / 2), 0.46565, 1e-4);
}

} // namespace
} // namespace Game
