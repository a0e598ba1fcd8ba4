#pragma once
// Short solutions for 5 x 5 and 6 x 6 boards, found in steps. The board shrinks by one rank at a time:
// the row-and-column search brings its top row and left column home, and what is left is a board one
// rank smaller, down to 4 x 4. That one gets the optimal pattern-database search under a short budget
// of its own; without the databases, or past that budget, it shrinks once more and the 3 x 3 table
// finishes. Should a row-and-column search fail, the placement solver finishes the board.
//
// Each Step expands at most a given number of placements (in the 4 x 4 phase, nodes of its search),
// so that a host without threads can spread the search over frames and a worker thread looks at its
// limits between steps.

#include "game/rules/board.h"
#include "game/rules/four_by_four_search.h"
#include "game/rules/row_and_column_search.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

namespace Game {

class LargeBoardSearch {
public:
    // Most 4 x 4 searches end in a few milliseconds; a long one would hold up the hint, and
    // shrinking the block instead costs only a few moves. Counted in the time of the steps
    // themselves, so that the search does as much where its steps are spread over frames.
    static constexpr std::chrono::milliseconds kFourByFourBudget{20};
    // A step of this many placements takes about a millisecond.
    static constexpr std::size_t kStepPlacements = 4096;

    // `board`: solvable, of any supported rank. `patterns`: the 4 x 4 databases, or none. The limits
    // stop the search between steps and within a step of the 4 x 4 phase after a few thousand nodes.
    LargeBoardSearch(const Board& board, const FourByFourHeuristic* patterns, const SearchLimits& limits,
                     const RowAndColumnSearch::Limits& rowAndColumn = {});

    // Searches on for up to `count` placements; the outcome once the search has ended.
    std::optional<SearchOutcome> Step(std::size_t count);
    // The moves of the empty cell, once solved.
    const std::vector<Direction>& Moves() const { return moves_; }
    // The most memory a row-and-column search has held.
    std::size_t PeakBytes() const { return peakBytes_; }
    // The 4 x 4 search ran past its budget, so the 4 x 4 block was shrunk.
    bool FourByFourGaveUp() const { return fourByFourGaveUp_; }

private:
    void Play(const std::vector<Direction>& moves);
    void Shrink();
    void FourByFour(std::size_t nodes);
    void ThreeByThree();

    Board block_;
    const FourByFourHeuristic* patterns_;
    SearchLimits limits_;
    RowAndColumnSearch::Limits rowAndColumnLimits_;
    std::optional<RowAndColumnSearch> rowAndColumn_;
    std::optional<FourByFourSearch> fourByFour_;
    std::chrono::steady_clock::duration fourByFourTime_{};
    bool fourByFourGaveUp_ = false;
    std::vector<Direction> moves_;
    std::size_t peakBytes_ = 0;
    std::optional<SearchOutcome> outcome_;
};

struct LargeBoardSolution {
    SearchOutcome outcome = SearchOutcome::Solved;
    // The moves of the empty cell; empty unless solved.
    std::vector<Direction> moves;
    std::size_t peakBytes = 0;
    bool fourByFourGaveUp = false;
};

// The whole search on the calling thread, in steps of kStepPlacements.
LargeBoardSolution SolveLargeBoard(const Board& board, const FourByFourHeuristic* patterns,
                                   const SearchLimits& limits,
                                   const RowAndColumnSearch::Limits& rowAndColumn = {});

} // namespace Game
