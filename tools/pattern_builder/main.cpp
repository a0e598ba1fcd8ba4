// Builds the 4 x 4 solver's pattern databases and writes them to the file the game reads:
//   pattern_builder <file>
// A few seconds of work, so the content build does it once instead of the game at every start.

#include "game/rules/four_by_four_heuristic.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pattern_builder <file>\n");
        return 2;
    }
    std::string problem;
    if (!Game::FourByFourHeuristic::Build().Save(argv[1], problem)) {
        std::fprintf(stderr, "error: %s\n", problem.c_str());
        return 1;
    }
    return 0;
}
