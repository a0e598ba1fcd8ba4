#pragma once
// The command line of the slidepuzzle executable. Every flag is declared once, in one table
// (`Flags()`, engine/core/command_flags.h); the parser, `--help` and the man page are all made from it.

#include "engine/core/command_flags.h"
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

using Flag = engine::Flag<Options>;

// Every flag, in the order --help lists them.
std::span<const Flag> Flags();

// Where a run starts unless --scene names another scene.
inline constexpr std::string_view kFirstScene = "PreloadScene";
// The scenes of the game's content, which --scene accepts, in name order.
std::span<const std::string_view> SceneNames();
// The themes of the game's content, which --theme accepts, in name order.
std::span<const std::string_view> ThemeNames();

// The options, or one line of error.
using ParseResult = engine::Result<engine::CommandLine<Options>>;

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();
// The manual page slidepuzzle(6), in roff.
std::string ManPage();

} // namespace app
