#pragma once
// The command line of the slidepuzzle executable. Every flag is declared once, in one table
// (`Flags()`); the parser, `--help` and the man page are all made from it.

#include "game/rules/board.h"
#include "game/rules/daily_deal.h"
#include "game/rules/deal_kind.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds;
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
    std::optional<std::string> language;
    std::optional<std::string> theme;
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
    bool fullscreen = false;
    bool verbose = false;
    // --deal: Code (with its position), Daily or RandomState.
    std::optional<Game::DealKind> deal;
    std::optional<Game::Board> dealCode;
    std::optional<Game::DayNumber> date;
    std::optional<std::string> exportHistory;
};

struct Flag {
    std::string_view name;
    // Another spelling of the same flag ("-h"); empty when there is none.
    std::string_view alias = {};
    // What the value stands for ("N", "FILE"); empty for a flag that takes none.
    std::string_view value = {};
    // What the flag does, in a few words; '\n' starts a new line of the same text in --help.
    std::string_view help = {};
    // Reads the value into the options; returns an error text, empty on success.
    std::string (*apply)(Options&, const std::string& value) = nullptr;
};

// Every flag, in the order --help lists them.
std::span<const Flag> Flags();

// Where a run starts unless --scene names another scene.
inline constexpr std::string_view kFirstScene = "PreloadScene";
// The scenes of the game's content, which --scene accepts, in name order.
std::span<const std::string_view> SceneNames();
// The themes of the game's content, which --theme accepts, in name order.
std::span<const std::string_view> ThemeNames();

struct ParseResult {
    Options options;
    // Empty when the command line is good.
    std::string error;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();
// The manual page slidepuzzle(6), in roff.
std::string ManPage();

} // namespace app
