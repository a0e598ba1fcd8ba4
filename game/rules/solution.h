#pragma once
// The best solution the rules know for a board, as touches. 3 x 3: optimal, by the distance tables,
// in single-tile moves or in touches. 4 x 4: optimal in single-tile moves, by the pattern-database
// search, when its databases are given and it ends within its limits. 5 x 5 and 6 x 6: near optimal,
// by the large-board search (with the databases for its 4 x 4 phase, when given), when it ends within
// its limits. Otherwise the placement solver's, which is far from optimal.

#include "game/rules/board.h"
#include "game/rules/four_by_four_search.h"
#include "game/rules/large_board_search.h"

#include <optional>
#include <vector>

namespace Game {

// The count a solution should be fewest in.
enum class Fewest { Moves, Touches };

struct SolveRequest {
    Fewest fewest = Fewest::Moves;
    // The 4 x 4 databases; without them a 4 x 4 board gets the placement solver, and the large-board
    // search shrinks the 4 x 4 block of a 5 x 5 or 6 x 6 board as it does the larger ones.
    const FourByFourHeuristic* patterns = nullptr;
    SearchLimits limits;
};

struct Solution {
    std::vector<Cell> touches;
    // Single-tile moves the touches make.
    int moves = 0;
    // Fewest possible in the count asked for.
    bool optimal = false;
    // Not optimal, but the large-board search's: on random boards about 1.6 (5 x 5) to 1.75 (6 x 6)
    // times a lower bound on the fewest moves, so its length says roughly how far the board is.
    bool nearOptimal = false;
    // Why the 4 x 4 or large-board search gave up, when it did; the touches are then the placement
    // solver's.
    std::optional<SearchOutcome> stopped;
};

// FindSolution in steps of about a millisecond each, for a caller that spreads the work over frames
// or looks at flags of its own between steps. The patterns and the flag the limits name must outlive
// the search.
class SolutionSearch {
public:
    SolutionSearch(const Board& board, const SolveRequest& request);

    // One step; true once the search has ended (and for every call after).
    bool Step();
    // Once ended: the solution, none when the board cannot be solved.
    const std::optional<Solution>& Result() const { return solution_; }

private:
    // The touches of the placement solver's solution, the reason the search gave up kept.
    void Finish(std::optional<SearchOutcome> stopped);
    // Counts the moves of the touches found, and ends the search.
    void End(std::optional<Solution> solution);

    Board board_;
    SolveRequest request_;
    std::optional<FourByFourSearch> fourByFour_;
    std::optional<LargeBoardSearch> large_;
    std::optional<Solution> solution_;
    bool ended_ = false;
};

// The whole search in one call. None when the board cannot be solved.
std::optional<Solution> FindSolution(const Board& board, const SolveRequest& request);

} // namespace Game
