#pragma once
// The command-line solver's work, apart from its arguments: one board a line in (rank * rank numbers
// in row order, 0 for the empty cell, the goal 1, 2, ... with the empty cell last), for each line
// "moves M touches T optimal 0|1 : <the tiles to touch, in order>" out. A line that is not a board,
// or not solvable, gets one line on the error stream instead; the others are still answered.

#include <chrono>
#include <iosfwd>

namespace solve {

struct Options {
    // Fewest touches instead of fewest moves (optimal for 3 x 3 only).
    bool touches = false;
    // Time for each 4 x 4, 5 x 5 or 6 x 6 search before it gives the placement solver's answer
    // instead.
    std::chrono::duration<double> budget = std::chrono::seconds(60);
};

// Answers every line; 0 when all were boards that could be solved, 1 otherwise.
int SolveLines(std::istream& in, std::ostream& out, std::ostream& errors, const Options& options);

} // namespace solve
