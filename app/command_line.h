/*
 * Holds the settings of one run with their defaults, and declares the functions that fill them
 * from the arguments and give the help text.
 */
#pragma once
// The command line of the slidepuzzle executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    // An empty optional means the option was not given.
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds;
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
    std::optional<std::string> language;
    int width = 720;
    int height = 1280;
    std::optional<std::string> script;
    std::optional<std::string> screenshot;
    std::optional<std::string> dumpState;
    std::optional<std::string> scene;
    bool autoplay = false;
    int rank = 3;
    int games = 1;
    bool acceleratedRenderer = false;
    bool verbose = false;
};

// Check error first: after a failure the options may be only partly filled.
struct ParseResult {
    Options options;
    // Empty when the command line is good.
    std::string error;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

} // namespace app
