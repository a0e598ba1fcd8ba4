// slidepuzzle-solve: the game's solver on the command line. See solve_lines.h for what it reads and
// writes, and the flag table below for its options.

#include "engine/core/command_flags.h"
#include "tools/solve/solve_lines.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

struct Command {
    solve::Options solve;
    bool help = false;
    bool version = false;
};

// Far more than any search needs, and far from where a deadline would overflow the clock.
constexpr double kLongestBudget = 1e6;

engine::Result<void> ReadSeconds(Command& command, const std::string& text) {
    double seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) || seconds < 0 ||
        seconds > kLongestBudget) {
        return engine::Fail("--seconds takes a number of seconds up to a million, not \"" + text + "\"");
    }
    command.solve.budget = std::chrono::duration<double>(seconds);
    return {};
}

constexpr engine::Flag<Command> kFlags[] = {
    {.name = "--touches",
     .help = "fewest touches instead (optimal for 3 x 3 only)",
     .apply = [](Command& command, const std::string&) -> engine::Result<void> {
         command.solve.touches = true;
         return {};
     }},
    {.name = "--seconds",
     .value = "S",
     .help = "time for each 4 x 4, 5 x 5 or 6 x 6 search, then a solution far from\noptimal (default 60)",
     .apply = ReadSeconds},
    {.name = "--version",
     .help = "print the version and quit",
     .apply = engine::SetSwitch<Command, &Command::version>},
    {.name = "--help",
     .alias = "-h",
     .help = "print this text and quit",
     .apply = engine::SetSwitch<Command, &Command::help>},
};

constexpr const char* kUsage =
    "usage: slidepuzzle-solve [--touches] [--seconds S]\n"
    "Reads one board a line from standard input: rank x rank numbers in row order (9, 16, 25 or 36),\n"
    "0 for the empty cell, solved as 1, 2, ... with the empty cell last. Prints for each line\n"
    "  moves M touches T optimal 0|1 : <the tiles to touch, in order>\n"
    "3 x 3 and 4 x 4 solutions are optimal in single-tile moves; 5 x 5 and 6 x 6 ones are not\n"
    "(optimal 0) but near it: a search shrinks the board a row and a column at a time to 4 x 4.\n"
    "The first line larger than 3 x 3 waits a few seconds while the tool builds its pattern databases.\n\n";
constexpr const char* kExitCodes =
    "\nA line that is not a board, or cannot be solved, gets an error on standard error; the exit code\n"
    "is then 1, as when standard input cannot be read. Bad options exit with 2.\n";

} // namespace

int main(int argc, char** argv) {
    const engine::Result<engine::CommandLine<Command>> parsed =
        engine::ParseFlags<Command>(kFlags, {argv + 1, argv + argc});
    if (!parsed) {
        std::fprintf(stderr, "slidepuzzle-solve: %s\n", parsed.Error().c_str());
        return 2;
    }
    const engine::CommandLine<Command>& command = *parsed;
    if (command.options.help) {
        std::printf("%s%s%s", kUsage, engine::FlagHelp<Command>(kFlags).c_str(), kExitCodes);
        return 0;
    }
    if (command.options.version) {
        std::printf("slidepuzzle-solve %s\n", SLIDEPUZZLE_VERSION);
        return 0;
    }
    const int status = solve::SolveLines(std::cin, std::cout, std::cerr, command.options.solve);
    // std::cin reads through stdin, whose error flag tells a failed read (a folder) from the end.
    if (std::ferror(stdin) != 0) {
        std::fprintf(stderr, "slidepuzzle-solve: cannot read standard input: %s\n", std::strerror(errno));
        return 1;
    }
    return status;
}
