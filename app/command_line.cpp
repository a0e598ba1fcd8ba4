#include "app/command_line.h"

#include "app/game_time_limit.h"
#include "engine/core/ascii_case.h"
#include "engine/core/number_text.h"
#include "game/rules/deal_code.h"
#include "scene_names.h"
#include "theme_names.h"

#include <algorithm>
#include <charconv>

namespace app {
namespace {

template <class T> bool ParseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        return engine::ParseNumber(text, out);
    } else {
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && ptr == end;
    }
}

// Splits at the first x, so "720x1280x2" fails because "1280x2" is not a number. The width may
// already be overwritten when the height turns out bad, so the options are not to be used after an
// error.
bool ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width > 0 &&
           height > 0 && width <= 16384 && height <= 16384;
}

constexpr std::string_view kSceneNames[] = {SLIDEPUZZLE_SCENE_NAMES};
constexpr std::string_view kThemeNames[] = {SLIDEPUZZLE_THEME_NAMES};

template <bool Options::*field> constexpr auto Switch = engine::SetSwitch<Options, field>;

template <std::optional<std::string> Options::*field>
engine::Result<void> Text(Options& options, const std::string& value) {
    options.*field = value;
    return {};
}

engine::Result<void> ReadDeal(Options& options, const std::string& value) {
    if (engine::SameIgnoringAsciiCase(value, "daily")) {
        options.deal = Game::DealKind::Daily;
        return {};
    }
    if (engine::SameIgnoringAsciiCase(value, "random")) {
        options.deal = Game::DealKind::RandomState;
        return {};
    }
    const Game::DealCodeParse parse = Game::ParseDealCode(value);
    if (!parse.board) {
        if (parse.error == Game::DealCodeError::WrongRankDigit || parse.error == Game::DealCodeError::Empty) {
            return engine::Fail(
                "--deal needs a deal code (it begins with its board size, 3 to 6), daily or random");
        }
        return engine::Fail("--deal: " + Game::DealCodeErrorText(parse));
    }
    options.deal = Game::DealKind::Code;
    options.dealCode = parse.board;
    return {};
}

constexpr Flag kFlags[] = {
    {.name = "--headless",
     .help = "no window and no audio device; every frame lasts exactly 1/60 s",
     .apply = Switch<&Options::headless>},
    {.name = "--frames",
     .value = "N",
     .help = "quit after N frames",
     .apply = [](Options& o, const std::string& v) -> engine::Result<void> {
         std::uint64_t n = 0;
         if (!ParseNumber(v, n) || n == 0) {
             return engine::Fail("--frames needs a positive whole number");
         }
         o.frames = n;
         return {};
     }},
    {.name = "--seconds",
     .value = "S",
     .help = "quit after S seconds of game time (at most 10000000)",
     .apply = [](Options& o, const std::string& v) -> engine::Result<void> {
         double s = 0;
         if (!ParseNumber(v, s) || !(s > 0) || !(s <= kLongestGameSeconds)) {
             return engine::Fail("--seconds needs a positive number, at most 10000000");
         }
         o.seconds = s;
         return {};
     }},
    {.name = "--size",
     .value = "WxH",
     .help = "window size in pixels (default 720x1280), within 90% of the screen and\nat least a play area "
             "480 pixels wide; the game plays in a phone-shaped\narea of it",
     .apply = [](Options& o, const std::string& v) -> engine::Result<void> {
         return ParseSize(v, o.width, o.height) ? engine::Result<void>{}
                                                : engine::Fail("--size needs WIDTHxHEIGHT, e.g. 720x1280");
     }},
    {.name = "--data-dir",
     .value = "DIR",
     .help = "folder of the save file (default $XDG_DATA_HOME/slidepuzzle,\nor ~/.local/share/slidepuzzle)",
     .apply = Text<&Options::dataDir>},
    {.name = "--assets",
     .value = "DIR",
     .help = "folder holding StreamingAssets/, Resources/ and Scenes/\n(default: the game's installed data)",
     .apply = Text<&Options::assetsDir>},
    {.name = "--lang",
     .value = "CODE",
     .help = "system language for this run, e.g. zh_CN, zh_TW, en_US",
     .apply = Text<&Options::language>},
    {.name = "--theme",
     .value = "NAME",
     .help = "theme for this run: light (the default), dark or contrast (high\ncontrast); the one chosen in "
             "the game is kept for later runs",
     .apply = [](Options& o, const std::string& v) -> engine::Result<void> {
         if (std::find(std::begin(kThemeNames), std::end(kThemeNames), v) == std::end(kThemeNames)) {
             return engine::Fail("--theme needs light, dark or contrast");
         }
         o.theme = v;
         return {};
     }},
    {.name = "--script",
     .value = "FILE",
     .help = "input script to play (see the README for its format)",
     .apply = Text<&Options::script>},
    {.name = "--screenshot",
     .value = "FILE",
     .help = "save the last frame as a PNG",
     .apply = Text<&Options::screenshot>},
    {.name = "--dump-state",
     .value = "FILE",
     .help = "write the game state as JSON at exit",
     .apply = Text<&Options::dumpState>},
    {.name = "--autoplay",
     .help = "play whole games through the real input path: pick the rank on the\ncover, press start, tap "
             "tiles along the solver's answer (fewest touches on\n3 x 3, fewest moves on 4 x 4) until "
             "solved, go on "
             "with \"next\"",
     .apply = Switch<&Options::autoplay>},
    {.name = "--rank",
     .value = "N",
     .help = "the rank (board size, 3 to 6) --autoplay picks (default 3)",
     .apply = [](Options& o, const std::string& v) -> engine::Result<void> {
         return ParseNumber(v, o.rank) && o.rank >= 3 && o.rank <= 6
                    ? engine::Result<void>{}
                    : engine::Fail("--rank needs 3, 4, 5 or 6");
     }},
    {.name = "--games",
     .value = "N",
     .help = "how many games --autoplay plays before it quits (default 1)",
     .apply = [](Options& o, const std::string& v) -> engine::Result<void> {
         return ParseNumber(v, o.games) && o.games > 0
                    ? engine::Result<void>{}
                    : engine::Fail("--games needs a positive whole number");
     }},
    {.name = "--deal",
     .value = "CODE",
     .help =
         "deal the next game of the code's board size from a deal code; daily:\nthe next game gets today's "
         "daily deal; random: every new game of the\nrun a uniformly random solvable position",
     .apply = ReadDeal},
    {.name = "--date",
     .value = "YYYY-MM-DD",
     .help = "the UTC day that daily deals and streaks take for today",
     .apply = [](Options& o, const std::string& v) -> engine::Result<void> {
         o.date = Game::ParseIsoDate(v);
         return o.date ? engine::Result<void>{}
                       : engine::Fail("--date needs a day written YYYY-MM-DD, e.g. 2025-03-14");
     }},
    {.name = "--export-history",
     .value = "FILE",
     .help = "write every solve kept in the data folder to FILE as CSV (- for\nstandard output) and quit",
     .apply = Text<&Options::exportHistory>},
    {.name = "--scene",
     .value = "NAME",
     .help = "start from this scene instead of the first one (scenes below)",
     .apply = [](Options& o, const std::string& v) -> engine::Result<void> {
         if (v.empty()) {
             return engine::Fail("--scene needs a scene name");
         }
         if (std::find(std::begin(kSceneNames), std::end(kSceneNames), v) == std::end(kSceneNames)) {
             return engine::Fail("unknown scene '" + v + "' (see --help)");
         }
         o.scene = v;
         return {};
     }},
    {.name = "--fullscreen",
     .help = "start in fullscreen (F11 switches in and out)",
     .apply = Switch<&Options::fullscreen>},
    {.name = "--accelerated",
     .help = "draw with the GPU renderer instead of the software one",
     .apply = Switch<&Options::acceleratedRenderer>},
    {.name = "--verbose", .help = "print info lines of the log too", .apply = Switch<&Options::verbose>},
    {.name = "--version", .help = "print the version and quit", .apply = Switch<&Options::version>},
    {.name = "--help", .alias = "-h", .help = "print this text and quit", .apply = Switch<&Options::help>},
};

} // namespace

std::span<const Flag> Flags() {
    return kFlags;
}

std::span<const std::string_view> SceneNames() {
    return kSceneNames;
}

std::span<const std::string_view> ThemeNames() {
    return kThemeNames;
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    return engine::ParseFlags<Options>(kFlags, args);
}

} // namespace app
