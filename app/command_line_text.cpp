// --help and the manual page, both written from the flag table.

#include "app/command_line.h"

#include <sstream>

namespace app {
namespace {

constexpr std::string_view kSummary = "a sliding-number puzzle game";
// '\n' breaks the lines of --help; the man page lets roff fill them.
constexpr std::string_view kDescription =
    "Plays Slide Puzzle in a window: pick a board from 3 x 3 to 6 x 6, press start, slide the tiles\n"
    "back into order and beat your best time. The options are mostly for tests and automation.";
constexpr std::string_view kNoDisplay =
    "Without a display (neither DISPLAY nor WAYLAND_DISPLAY is set) the game says "
    "so\nand exits with 2; --headless runs need none.";

struct ExitCode {
    std::string_view code;
    std::string_view meaning;
};
constexpr ExitCode kExitCodes[] = {
    {"0", "the game ended normally"},
    {"1", "a script, autoplay, screenshot or state dump failed, or no window could be opened"},
    {"2", "a bad option, a missing folder or scene, or no display"},
};

std::string SceneList() {
    std::string list;
    for (std::string_view scene : SceneNames()) {
        list += list.empty() ? "" : ", ";
        list += scene;
        if (scene == kFirstScene) {
            list += " (the first)";
        }
    }
    return list;
}

std::string OneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        c = c == '\n' ? ' ' : c;
    }
    return line;
}

// Text as roff reads it: backslashes and hyphens escaped, no line taken for a request.
std::string Roff(std::string_view text) {
    std::string out;
    bool lineStart = true;
    for (char c : text) {
        if (lineStart && (c == '.' || c == '\'')) {
            out += "\\&";
        }
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
        lineStart = c == '\n';
    }
    return out;
}

std::string RoffBold(std::string_view text) {
    return "\\fB" + Roff(text) + "\\fR";
}

std::string RoffItalic(std::string_view text) {
    return "\\fI" + Roff(text) + "\\fR";
}

} // namespace

std::string HelpText() {
    std::ostringstream out;
    out << "Usage: slidepuzzle [options]\n\n" << kDescription << "\n\n" << engine::FlagHelp(Flags());
    out << "\nScenes for --scene: " << SceneList() << "\n\n" << kNoDisplay << "\n\nExit status:\n";
    for (const ExitCode& exit : kExitCodes) {
        out << "  " << exit.code << "  " << exit.meaning << "\n";
    }
    return out.str();
}

std::string ManPage() {
    std::ostringstream out;
    out << ".TH SLIDEPUZZLE 6 \"\" \"slidepuzzle " << SLIDEPUZZLE_VERSION << "\" \"Games\"\n"
        << ".SH NAME\nslidepuzzle \\- " << Roff(kSummary) << "\n"
        << ".SH SYNOPSIS\n.B slidepuzzle\n[\\fIoptions\\fR]\n"
        << ".SH DESCRIPTION\n"
        << Roff(kDescription) << "\n.PP\n"
        << Roff(kNoDisplay) << "\n"
        << ".SH OPTIONS\n";
    for (const Flag& flag : Flags()) {
        out << ".TP\n" << RoffBold(flag.name);
        if (!flag.value.empty()) {
            out << " " << RoffItalic(flag.value);
        }
        if (!flag.alias.empty()) {
            out << ", " << RoffBold(flag.alias);
        }
        out << "\n" << Roff(OneLine(flag.help)) << "\n";
    }
    out << ".SH SCENES\n"
        << Roff(SceneList()) << "\n"
        << ".SH FILES\n"
        << ".TP\n"
        << RoffItalic("$XDG_DATA_HOME/slidepuzzle/") << "\n"
        << Roff("The saved game: the best times and settings in gd.json. Without XDG_DATA_HOME, "
                "~/.local/share/slidepuzzle/, the home folder being HOME or else the account's in the user "
                "database; with neither the game plays without saving and says so. The game writes nowhere "
                "else but the files its options name.")
        << "\n.TP\n"
        << RoffItalic("share/slidepuzzle/") << "\n"
        << Roff("The game's data (StreamingAssets/, Resources/, Scenes/), found from the executable's "
                "place under the same installation prefix.")
        << "\n.SH ENVIRONMENT\n"
        << ".TP\n"
        << RoffBold("DISPLAY") << ", " << RoffBold("WAYLAND_DISPLAY") << "\n"
        << Roff("The display the window opens on; one of them must be set unless --headless is given.")
        << "\n"
        << ".TP\n"
        << RoffBold("XDG_DATA_HOME") << ", " << RoffBold("HOME") << "\n"
        << Roff("Where the saved game goes.") << "\n"
        << ".SH EXIT STATUS\n";
    for (const ExitCode& exit : kExitCodes) {
        out << ".TP\n" << RoffBold(exit.code) << "\n" << Roff(exit.meaning) << "\n";
    }
    return out.str();
}

} // namespace app
