// The optimal solvers: the 3 x 3 tables' build; the 4 x 4 pattern databases' build, its time and
// memory; the 4 x 4 goals in one run over 1,000 random solvable deals (the median and 99th
// percentile per deal in processor time and on the clock, under the hint's time budget, and how
// many searches ran out of it); Korf's first instance and the two hardest positions.

#include "bench/game/process_memory.h"
#include "bench/game/thread_seconds.h"
#include "game/rules/four_by_four_heuristic_builder.h"
#include "game/rules/four_by_four_search.h"
#include "game/rules/solver.h"
#include "game/rules/three_by_three_table.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <optional>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

// Uniformly random positions, the unsolvable half thrown away.
std::vector<Game::FourByFourCells> RandomDeals(int count) {
    std::mt19937 random(2002);
    std::vector<Game::FourByFourCells> deals;
    while (static_cast<int>(deals.size()) < count) {
        std::vector<int> cells(16);
        std::iota(cells.begin(), cells.end(), 0);
        std::shuffle(cells.begin(), cells.end(), random);
        if (Game::IsSolvable(*Game::Board::FromCells(4, cells))) {
            Game::FourByFourCells deal{};
            std::copy(cells.begin(), cells.end(), deal.begin());
            deals.push_back(deal);
        }
    }
    return deals;
}

// Build the 4 x 4 databases as the game's hint worker and the solver tool do: in slices, one
// database after another, on this thread. Run it first in its process, before anything else has
// built them or freed memory that the tables could take again.
void BM_FourByFourPatternBuild(benchmark::State& state) {
    for (auto _ : state) {
        ResetPeakResident();
        const double residentBefore = StatusBytes("VmRSS:");
        const Clock::time_point start = Clock::now();
        const double startCpu = ThreadSeconds();
        std::optional<Game::FourByFourHeuristicBuilder> builder(std::in_place);
        int slices = 0;
        double longest = 0;
        for (bool done = false; !done; ++slices) {
            const Clock::time_point sliceStart = Clock::now();
            done = builder->Step();
            longest = std::max(longest, std::chrono::duration<double>(Clock::now() - sliceStart).count());
        }
        const Game::FourByFourHeuristic heuristic = builder->Take();
        builder.reset();
        state.counters["build_s"] = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["cpu_s"] = ThreadSeconds() - startCpu;
        state.counters["slices"] = slices;
        state.counters["longest_slice_ms"] = longest * 1e3;
        state.counters["pattern_MB"] = static_cast<double>(heuristic.MemoryBytes()) / 1e6;
        state.counters["peak_rise_MB"] = (StatusBytes("VmHWM:") - residentBefore) / 1e6;
        state.counters["resident_rise_MB"] = (StatusBytes("VmRSS:") - residentBefore) / 1e6;
    }
}
BENCHMARK(BM_FourByFourPatternBuild)->Iterations(1)->Unit(benchmark::kSecond);

void BM_ThreeByThreeTableBuild(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Game::ThreeByThreeTable::Build());
    }
}
BENCHMARK(BM_ThreeByThreeTableBuild)->Unit(benchmark::kMillisecond);

// The time a hint gives a 4 x 4 search (HintSearch::kSearchBudget).
constexpr auto kBudget = std::chrono::seconds(5);

void BM_FourByFourThousandRandomDeals(benchmark::State& state) {
    const std::vector<Game::FourByFourCells> deals = RandomDeals(1000);
    const Game::FourByFourHeuristic& patterns = Game::FourByFourHeuristic::Shared();
    for (auto _ : state) {
        std::vector<double> seconds;
        std::vector<double> wallSeconds;
        std::uint64_t nodes = 0;
        std::size_t moves = 0;
        int outOfTime = 0;
        for (const Game::FourByFourCells& deal : deals) {
            const Clock::time_point start = Clock::now();
            const double startCpu = ThreadSeconds();
            Game::SearchLimits limits;
            limits.deadline = start + kBudget;
            const Game::FourByFourSolution solution = Game::SolveFourByFour(deal, patterns, limits);
            seconds.push_back(ThreadSeconds() - startCpu);
            wallSeconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
            nodes += solution.nodes;
            moves += solution.steps.size();
            outOfTime += solution.outcome == Game::SearchOutcome::OutOfTime ? 1 : 0;
        }
        const double total = std::accumulate(seconds.begin(), seconds.end(), 0.0);
        std::sort(seconds.begin(), seconds.end());
        state.counters["median_ms"] = seconds[seconds.size() / 2] * 1e3;
        state.counters["p99_ms"] = seconds[seconds.size() * 99 / 100] * 1e3;
        state.counters["max_ms"] = seconds.back() * 1e3;
        std::sort(wallSeconds.begin(), wallSeconds.end());
        state.counters["wall_median_ms"] = wallSeconds[wallSeconds.size() / 2] * 1e3;
        state.counters["wall_p99_ms"] = wallSeconds[wallSeconds.size() * 99 / 100] * 1e3;
        state.counters["out_of_time"] = outOfTime;
        state.counters["mean_moves"] =
            static_cast<double>(moves) / static_cast<double>(deals.size() - outOfTime);
        state.counters["nodes_per_s"] = static_cast<double>(nodes) / total;
    }
}
BENCHMARK(BM_FourByFourThousandRandomDeals)->Iterations(1)->Unit(benchmark::kSecond);

void BM_FourByFourKorfFirstInstance(benchmark::State& state) {
    const Game::FourByFourHeuristic& patterns = Game::FourByFourHeuristic::Shared();
    // 14 13 15 7 11 12 9 5 6 0 2 1 4 8 10 3 with the empty cell first in the goal, turned half a
    // turn to the game's goal.
    const int values[] = {14, 13, 15, 7, 11, 12, 9, 5, 6, 0, 2, 1, 4, 8, 10, 3};
    Game::FourByFourCells cells{};
    for (std::size_t i = 0; i < 16; ++i) {
        cells[15 - i] = static_cast<std::uint8_t>(values[i] == 0 ? 0 : 16 - values[i]);
    }
    for (auto _ : state) {
        const Game::FourByFourSolution solution = Game::SolveFourByFour(cells, patterns);
        if (solution.steps.size() != 57) {
            state.SkipWithError("Korf's first instance did not take 57 moves");
        }
        state.counters["nodes"] = static_cast<double>(solution.nodes);
    }
}
BENCHMARK(BM_FourByFourKorfFirstInstance)->Unit(benchmark::kMillisecond);

// The two positions that need the most moves, 80 (published for the goal with the empty cell
// first, turned here to the game's goal): the longest searches there are.
void BM_FourByFourHardestPositions(benchmark::State& state) {
    const Game::FourByFourHeuristic& patterns = Game::FourByFourHeuristic::Shared();
    const std::vector<Game::FourByFourCells> hardest{
        {0, 12, 9, 13, 15, 11, 10, 14, 3, 7, 5, 6, 4, 8, 2, 1},
        {0, 12, 10, 13, 15, 11, 14, 9, 7, 8, 6, 2, 4, 3, 5, 1},
    };
    for (auto _ : state) {
        std::uint64_t nodes = 0;
        for (const Game::FourByFourCells& cells : hardest) {
            const Game::FourByFourSolution solution = Game::SolveFourByFour(cells, patterns);
            if (solution.steps.size() != 80) {
                state.SkipWithError("a hardest position did not take 80 moves");
            }
            nodes += solution.nodes;
        }
        state.counters["nodes"] = static_cast<double>(nodes);
    }
}
BENCHMARK(BM_FourByFourHardestPositions)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
