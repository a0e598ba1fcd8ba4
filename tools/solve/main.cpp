// slidepuzzle-solve: the game's solver on the command line. See solve_lines.h for what it reads and
// writes, and kUsage below for its options.

#include "tools/solve/solve_lines.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: slidepuzzle-solve [--touches] [--seconds S]\n"
    "Reads one board a line from standard input: rank x rank numbers in row order (9, 16, 25 or 36),\n"
    "0 for the empty cell, solved as 1, 2, ... with the empty cell last. Prints for each line\n"
    "  moves M touches T optimal 0|1 : <the tiles to touch, in order>\n"
    "3 x 3 and 4 x 4 solutions are optimal in single-tile moves; 5 x 5 and 6 x 6 ones are not\n"
    "(optimal 0) but near it: a search shrinks the board a row and a column at a time to 4 x 4.\n"
    "The first line larger than 3 x 3 waits a few seconds while the tool builds its pattern databases.\n"
    "  --touches       fewest touches instead (optimal for 3 x 3 only)\n"
    "  --seconds S     time for each 4 x 4, 5 x 5 or 6 x 6 search, then a solution far from optimal\n"
    "                  (default 60)\n"
    "A line that is not a board, or cannot be solved, gets an error on standard error; the exit code\n"
    "is then 1, as when standard input cannot be read. Bad options exit with 2.\n";

// Far more than any search needs, and far from where a deadline would overflow the clock.
constexpr double kLongestBudget = 1e6;

int BadUsage(const std::string& problem) {
    std::fprintf(stderr, "slidepuzzle-solve: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    solve::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("slidepuzzle-solve %s\n", SLIDEPUZZLE_VERSION);
            return 0;
        } else if (arg == "--touches") {
            options.touches = true;
        } else if (arg == "--seconds" && hasValue) {
            const std::string text = argv[++i];
            double seconds = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) ||
                seconds < 0 || seconds > kLongestBudget) {
                return BadUsage("--seconds takes a number of seconds up to a million, not \"" + text + "\"");
            }
            options.budget = std::chrono::duration<double>(seconds);
        } else {
            return BadUsage("unknown option or missing value: " + arg);
        }
    }
    const int status = solve::SolveLines(std::cin, std::cout, std::cerr, options);
    // std::cin reads through stdin, whose error flag tells a failed read (a folder) from the end.
    if (std::ferror(stdin) != 0) {
        std::fprintf(stderr, "slidepuzzle-solve: cannot read standard input: %s\n", std::strerror(errno));
        return 1;
    }
    return status;
}
