#pragma once
// The work of one hint in steps of about a millisecond each. First, for a board larger than 3 x 3
// while the process has no 4 x 4 pattern databases yet, slices of their build (the process's one
// build, which goes on from wherever an earlier hint left it); then the search for the hint
// (SolutionSearch) under the hint's time budget, which starts with the search. The hint worker runs
// the steps in a loop; a host without worker threads runs a few milliseconds of them each frame.

#include "game/rules/solution.h"

#include <atomic>
#include <chrono>
#include <optional>

namespace Game {

class HintSearch {
public:
    // Longest a 4 x 4 or large-board search may take; then the placement solver answers, far from
    // optimal.
    static constexpr std::chrono::seconds kSearchBudget{5};

    // `cancelled`, if given, stops the search (not the build) once raised; it must outlive this.
    explicit HintSearch(const Board& position, const std::atomic<bool>* cancelled = nullptr);

    // One step; true once the hint is found (and for every call after).
    bool Step();
    // Still building the databases: the search has not started.
    bool Preparing() const { return !search_.has_value(); }
    // Once found, as FindSolution gives it; a cancelled search says so in `stopped`.
    const std::optional<Solution>& Result() const;
    const Board& Position() const { return position_; }

private:
    Board position_;
    const std::atomic<bool>* cancelled_;
    std::optional<SolutionSearch> search_;
};

} // namespace Game
