#pragma once
// Fewest single-tile moves for a 4 x 4 position: IDA* under the pattern-database bound. Each pass
// searches depth first below a bound that starts at the estimate and grows by two (every move changes
// the parity of the distance); a move that continues the previous one is tried first, so that of
// equally short solutions one with fewer touches tends to come out.
//
// A search can be long, so it runs under limits: a deadline and a flag another thread may raise. It
// then stops within a few thousand nodes and says why.

#include "game/rules/direction.h"
#include "game/rules/four_by_four_heuristic.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

namespace Game {

// Row-major values, 0 for the empty cell; solved as 1, 2, ... 15 with the empty cell last.
using FourByFourCells = std::array<std::uint8_t, 16>;

struct SearchLimits {
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    const std::atomic<bool>* cancelled = nullptr;
};

enum class SearchOutcome { Solved, OutOfTime, Cancelled };

struct FourByFourSolution {
    SearchOutcome outcome = SearchOutcome::Solved;
    // The steps of the empty cell, one single-tile move each; empty unless solved.
    std::vector<Direction> steps;
    std::uint64_t nodes = 0;
};

// `cells` must be a solvable permutation of 0..15 (the caller checks).
FourByFourSolution SolveFourByFour(const FourByFourCells& cells, const FourByFourHeuristic& heuristic,
                                   const SearchLimits& limits = {});

} // namespace Game
