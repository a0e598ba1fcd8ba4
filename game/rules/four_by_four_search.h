#pragma once
// Fewest single-tile moves for a 4 x 4 position: IDA* under the pattern-database bound. Each pass
// searches depth first below a bound that starts at the estimate and grows by two (every move changes
// the parity of the distance); a move that continues the previous one is tried first, so that of
// equally short solutions one with fewer touches tends to come out.
//
// A search can be long, so it runs under limits: a deadline and a flag another thread may raise. It
// then stops within a few thousand nodes and says why. It can also be run a number of nodes at a
// time (FourByFourSearch::Step), for a caller that spreads it over frames: the search keeps its
// own stack, so it goes on where it paused and finds what one call would have found.

#include "game/rules/direction.h"
#include "game/rules/four_by_four_heuristic.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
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

class FourByFourSearch {
public:
    // A step of this many nodes takes about a millisecond.
    static constexpr std::uint64_t kStepNodes = 4096;

    // `cells` must be a solvable permutation of 0..15 (the caller checks). The heuristic, and the
    // flag the limits name, must outlive the search.
    FourByFourSearch(const FourByFourCells& cells, const FourByFourHeuristic& heuristic,
                     const SearchLimits& limits = {});
    ~FourByFourSearch();
    FourByFourSearch(FourByFourSearch&&) noexcept;
    FourByFourSearch& operator=(FourByFourSearch&&) noexcept;

    // Searches on for up to `nodes` more nodes; the outcome once the search has ended (and for
    // every call after).
    std::optional<SearchOutcome> Step(std::uint64_t nodes);
    // The solution so far: the steps once solved, the nodes searched in every step.
    FourByFourSolution Result() const;

private:
    class State;
    std::unique_ptr<State> state_;
};

// The whole search in one call. `cells` must be a solvable permutation of 0..15 (the caller checks).
FourByFourSolution SolveFourByFour(const FourByFourCells& cells, const FourByFourHeuristic& heuristic,
                                   const SearchLimits& limits = {});

} // namespace Game
