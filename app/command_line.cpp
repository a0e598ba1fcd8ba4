/*
 * Turns the argument list into Options by looking up each argument in a table of flags. A table
 * entry says whether the flag takes a value and holds the function that checks and stores it, so
 * ParseCommandLine deals only with splitting and with rules common to all flags. Parsing stops at
 * the first error, which goes back to the caller as text. A new option needs a field in Options,
 * an entry in the table and a line in the help text.
 */
#include "app/command_line.h"

#include <charconv>
#include <functional>
#include <map>

namespace app {
namespace {

// Succeeds only when the whole text is one number: from_chars stops at the first character it
// can't use, so the end check turns down "12abc", and empty text gives an error code. Leading
// spaces and a plus sign are refused, and the locale plays no part.
template <class T> bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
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

struct Flag {
    bool takesValue;
    // Returns an error text, empty on success.
    std::function<std::string(Options&, const std::string&)> apply;
};

// Built on the first call and shared from then on. The keys keep their dashes because the parser
// looks names up as typed. --help and --version only set a field, so a bad argument after them is
// still an error.
const std::map<std::string, Flag>& Flags() {
    static const std::map<std::string, Flag> flags = {
        {"--help",
         {false,
          [](Options& o, const std::string&) {
              o.help = true;
              return std::string();
          }}},
        {"-h",
         {false,
          [](Options& o, const std::string&) {
              o.help = true;
              return std::string();
          }}},
        {"--version",
         {false,
          [](Options& o, const std::string&) {
              o.version = true;
              return std::string();
          }}},
        {"--headless",
         {false,
          [](Options& o, const std::string&) {
              o.headless = true;
              return std::string();
          }}},
        {"--verbose",
         {false,
          [](Options& o, const std::string&) {
              o.verbose = true;
              return std::string();
          }}},
        {"--accelerated",
         {false,
          [](Options& o, const std::string&) {
              o.acceleratedRenderer = true;
              return std::string();
          }}},
        {"--frames",
         {true,
          [](Options& o, const std::string& v) {
              std::uint64_t n = 0;
              // from_chars accepts no minus sign for an unsigned type, so "-5" fails instead of
              // wrapping to a huge count. Zero parses and needs its own test.
              if (!ParseNumber(v, n) || n == 0) {
                  return std::string("--frames needs a positive whole number");
              }
              o.frames = n;
              return std::string();
          }}},
        {"--seconds",
         {true,
          [](Options& o, const std::string& v) {
              double s = 0;
              // Written as !(s > 0) so that "nan", which from_chars reads as a valid double, is
              // refused too; s <= 0 would let it through.
              if (!ParseNumber(v, s) || !(s > 0)) {
                  return std::string("--seconds needs a positive number");
              }
              o.seconds = s;
              return std::string();
          }}},
        {"--size",
         {true,
          [](Options& o, const std::string& v) {
              return ParseSize(v, o.width, o.height)
                         ? std::string()
                         : std::string("--size needs WIDTHxHEIGHT, e.g. 720x1280");
          }}},
        {"--data-dir",
         {true,
          [](Options& o, const std::string& v) {
              o.dataDir = v;
              return std::string();
          }}},
        {"--assets",
         {true,
          [](Options& o, const std::string& v) {
              o.assetsDir = v;
              return std::string();
          }}},
        {"--lang",
         {true,
          [](Options& o, const std::string& v) {
              o.language = v;
              return std::string();
          }}},
        {"--script",
         {true,
          [](Options& o, const std::string& v) {
              o.script = v;
              return std::string();
          }}},
        {"--screenshot",
         {true,
          [](Options& o, const std::string& v) {
              o.screenshot = v;
              return std::string();
          }}},
        {"--dump-state",
         {true,
          [](Options& o, const std::string& v) {
              o.dumpState = v;
              return std::string();
          }}},
        {"--scene",
         {true,
          [](Options& o, const std::string& v) {
              o.scene = v;
              return std::string();
          }}},
        {"--autoplay",
         {false,
          [](Options& o, const std::string&) {
              o.autoplay = true;
              return std::string();
          }}},
        {"--rank",
         {true,
          [](Options& o, const std::string& v) {
              // AutoPlayer uses rank minus 3 as an index into its label table, so this range and
              // that table must change together.
              return ParseNumber(v, o.rank) && o.rank >= 3 && o.rank <= 6
                         ? std::string()
                         : std::string("--rank needs 3, 4, 5 or 6");
          }}},
        {"--games",
         {true,
          [](Options& o, const std::string& v) {
              return ParseNumber(v, o.games) && o.games > 0
                         ? std::string()
                         : std::string("--games needs a positive whole number");
          }}},
    };
    return flags;
}

} // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool hasInlineValue = false;
        // Only names with two leading dashes are split, at the first equals sign: "--script=a=b"
        // gives the value "a=b". rfind from position 0 tests the prefix alone.
        if (const std::size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasInlineValue = true;
        }
        auto flag = Flags().find(name);
        if (flag == Flags().end()) {
            // Bare words end up here as well, since there are no positional arguments. The message
            // quotes the argument as typed, with any inline value.
            result.error = "unknown option '" + args[i] + "' (see --help)";
            return result;
        }
        // Asks whether an equals sign was there, not whether the value is empty, so "--frames="
        // doesn't swallow the next argument.
        if (flag->second.takesValue && !hasInlineValue) {
            if (i + 1 >= args.size()) {
                result.error = name + " needs a value";
                return result;
            }
            // Takes the next argument whatever it looks like and steps over it: "--frames --help"
            // complains about the frame count and shows no help.
            value = args[++i];
        } else if (!flag->second.takesValue && hasInlineValue) {
            result.error = name + " takes no value";
            return result;
        }
        // A repeated flag is simply applied again, so the last value wins.
        if (std::string error = flag->second.apply(result.options, value); !error.empty()) {
            result.error = error;
            return result;
        }
    }
    return result;
}

// The defaults quoted in this text are typed by hand, so a changed default in Options has to be
// changed here too.
std::string HelpText() {
    return R"(Usage: slidepuzzle [options]

Plays Slide Puzzle in a window. Options for tests and automation:
  --headless          no window and no audio device; every frame lasts exactly 1/60 s
  --frames N          quit after N frames
  --seconds S         quit after S seconds of game time
  --size WxH          screen size in pixels (default 720x1280)
  --data-dir DIR      folder of the save file (default $XDG_DATA_HOME/slidepuzzle,
                      or ~/.local/share/slidepuzzle)
  --assets DIR        folder holding StreamingAssets/, Resources/ and Scenes/
                      (default: the data folder next to the executable)
  --lang CODE         system language for this run, e.g. zh_CN, zh_TW, en_US
  --script FILE       input script to play (see the README for its format)
  --screenshot FILE   save the last frame as a PNG
  --dump-state FILE   write the game state as JSON at exit
  --autoplay          play whole games through the real input path: pick the rank on the
                      cover, press start, tap tiles until solved, go on with "next"
  --rank N            the rank (board size, 3 to 6) --autoplay picks (default 3)
  --games N           how many games --autoplay plays before it quits (default 1)
  --scene NAME        start from this scene instead of the first one
  --accelerated       draw with the GPU renderer instead of the software one
  --verbose           print info lines of the log too
  --version           print the version and quit
  --help              print this text and quit
)";
}

} // namespace app
