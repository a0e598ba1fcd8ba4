#include "game/rules/board_shuffle.h"
#include "game/rules/solver.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ShuffleRankSixTenThousandSteps(benchmark::State& state) {
    std::int32_t seed = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Game::Shuffle(6, 10000, seed++));
    }
}
BENCHMARK(BM_ShuffleRankSixTenThousandSteps)->Unit(benchmark::kMicrosecond);

// A new rank-6 shuffle every iteration, so the figure is an average over many positions.
void BM_SolveRankSixShuffle(benchmark::State& state) {
    std::int32_t seed = 0;
    for (auto _ : state) {
        // The clock stops while the board is made, so that the 10,000 shuffle steps do not count
        // towards the solver's time.
        state.PauseTiming();
        const Game::Board board = Game::Shuffle(6, 10000, seed++);
        state.ResumeTiming();
        benchmark::DoNotOptimize(Game::SolveTouches(board));
    }
}
BENCHMARK(BM_SolveRankSixShuffle)->Unit(benchmark::kMillisecond);

void BM_SolveHardestRankThree(benchmark::State& state) {
    // One fixed position, built outside the loop, so every iteration solves the same board.
    const Game::Board board = *Game::Board::FromCells(3, {8, 6, 7, 2, 5, 4, 3, 0, 1});
    for (auto _ : state) {
        benchmark::DoNotOptimize(Game::SolveTouches(board));
    }
}
BENCHMARK(BM_SolveHardestRankThree)->Unit(benchmark::kMillisecond);

} // namespace
