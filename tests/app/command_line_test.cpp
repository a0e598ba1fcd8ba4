#include "app/command_line.h"
#include "game/screens/theme.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

namespace app {
namespace {

TEST(CommandLine, ReadsEveryKindOfFlag) {
    ParseResult r = ParseCommandLine(
        {"--headless",   "--frames",   "120",      "--seconds=2.5", "--size",  "1080x1920",    "--lang",
         "zh_CN",        "--data-dir", "d",        "--assets",      "a",       "--screenshot", "s.png",
         "--dump-state", "state.json", "--script", "play.txt",      "--theme", "dark"});
    ASSERT_TRUE(r) << r.Error();
    EXPECT_TRUE(r->options.headless);
    EXPECT_EQ(r->options.frames, 120u);
    EXPECT_EQ(r->options.seconds, 2.5);
    EXPECT_EQ(r->options.width, 1080);
    EXPECT_EQ(r->options.height, 1920);
    EXPECT_EQ(r->options.language, "zh_CN");
    EXPECT_EQ(r->options.dataDir, "d");
    EXPECT_EQ(r->options.assetsDir, "a");
    EXPECT_EQ(r->options.screenshot, "s.png");
    EXPECT_EQ(r->options.dumpState, "state.json");
    EXPECT_EQ(r->options.script, "play.txt");
    EXPECT_EQ(r->options.theme, "dark");
}

// The flag takes the themes of the content, and those are the ones the game's theme button goes
// through.
TEST(CommandLine, TheThemesAreTheGamesThemes) {
    const std::span<const std::string_view> game = Game::ThemeNames();
    EXPECT_EQ(std::set<std::string_view>(ThemeNames().begin(), ThemeNames().end()),
              std::set<std::string_view>(game.begin(), game.end()));
}

TEST(CommandLine, BadInputGetsOneLineErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus' (see --help)"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames needs a positive whole number"},
        {{"--frames", "ten"}, "--frames needs a positive whole number"},
        {{"--seconds", "-1"}, "--seconds needs a positive number, at most 10000000"},
        {{"--seconds", "inf"}, "--seconds needs a positive number, at most 10000000"},
        {{"--seconds=nan"}, "--seconds needs a positive number, at most 10000000"},
        {{"--seconds", "1e308"}, "--seconds needs a positive number, at most 10000000"},
        {{"--scene", ""}, "--scene needs a scene name"},
        {{"--scene", "NoSuch"}, "unknown scene 'NoSuch' (see --help)"},
        {{"--size", "720"}, "--size needs WIDTHxHEIGHT, e.g. 720x1280"},
        {{"--size", "0x10"}, "--size needs WIDTHxHEIGHT, e.g. 720x1280"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--rank", "7"}, "--rank needs 3, 4, 5 or 6"},
        {{"--games=0"}, "--games needs a positive whole number"},
        {{"--theme", "Dark"}, "--theme needs light, dark or contrast"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseCommandLine(c.args).Error(), c.error);
    }
}

TEST(CommandLine, DealsAndDaysAreReadAsTheGameReadsThem) {
    ParseResult r =
        ParseCommandLine({"--deal", "daily", "--date", "2024-02-29", "--export-history", "h.csv"});
    ASSERT_TRUE(r) << r.Error();
    EXPECT_EQ(r->options.deal, Game::DealKind::Daily);
    EXPECT_EQ(r->options.date, 19782);
    EXPECT_EQ(r->options.exportHistory, "h.csv");
    r = ParseCommandLine({"--deal=RANDOM"});
    EXPECT_EQ(r->options.deal, Game::DealKind::RandomState);
    r = ParseCommandLine({"--deal", "31d4-s8"});
    ASSERT_TRUE(r) << r.Error();
    EXPECT_EQ(r->options.deal, Game::DealKind::Code);
    EXPECT_EQ(r->options.dealCode, Game::Board::Solved(3));
    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{"--deal", "weekly"},
         "--deal needs a deal code (it begins with its board size, 3 to 6), daily or random"},
        {{"--deal", ""}, "--deal needs a deal code (it begins with its board size, 3 to 6), daily or random"},
        {{"--deal", "31D4S9"},
         "--deal: the deal code's last character does not match the others: one of them is mistyped"},
        {{"--deal", "3ZZZZM"}, "--deal: the deal code names no position of a 3 × 3 board"},
        {{"--date", "2023-02-29"}, "--date needs a day written YYYY-MM-DD, e.g. 2025-03-14"},
        {{"--date", "today"}, "--date needs a day written YYYY-MM-DD, e.g. 2025-03-14"},
    };
    for (const auto& [args, error] : bad) {
        EXPECT_EQ(ParseCommandLine(args).Error(), error) << args.back();
    }
}

TEST(CommandLine, SwitchesAndAliasesSetTheirOptions) {
    const ParseResult r = ParseCommandLine({"-h", "--autoplay", "--rank=5", "--games", "2", "--accelerated",
                                            "--verbose", "--version", "--scene", "Gallery"});
    ASSERT_TRUE(r) << r.Error();
    EXPECT_TRUE(r->options.help);
    EXPECT_TRUE(r->options.autoplay);
    EXPECT_EQ(r->options.rank, 5);
    EXPECT_EQ(r->options.games, 2);
    EXPECT_TRUE(r->options.acceleratedRenderer);
    EXPECT_TRUE(r->options.verbose);
    EXPECT_TRUE(r->options.version);
    EXPECT_EQ(r->options.scene, "Gallery");
}

// Flag spellings with their value placeholders ("--frames N", "-h") in a piece of text.
std::set<std::string> FlagSpellings(const std::string& text) {
    const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    const auto letter = [&lower](char c) { return lower(c) || (c >= 'A' && c <= 'Z'); };
    std::set<std::string> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool longFlag = text.compare(i, 2, "--") == 0 && i + 2 < text.size() && lower(text[i + 2]);
        const bool shortFlag = !longFlag && text[i] == '-' && i + 1 < text.size() && lower(text[i + 1]) &&
                               (i + 2 == text.size() || !letter(text[i + 2]));
        if ((i > 0 && text[i - 1] == '-') || (!longFlag && !shortFlag)) {
            continue;
        }
        std::size_t end = i + (longFlag ? 2 : 1);
        while (end < text.size() && (lower(text[end]) || (longFlag && text[end] == '-'))) {
            ++end;
        }
        // A value placeholder follows as a capitalised word: "N", "FILE", "WxH", "YYYY-MM-DD".
        const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
        if (end + 1 < text.size() && text[end] == ' ' && upper(text[end + 1])) {
            for (++end;
                 end < text.size() &&
                 (letter(text[end]) || (text[end] == '-' && end + 1 < text.size() && upper(text[end + 1])));
                 ++end) {
            }
        }
        found.insert(text.substr(i, end - i));
        i = end;
    }
    return found;
}

// The spellings --help lists in its column of flags.
std::set<std::string> HelpFlagSpellings() {
    std::set<std::string> found;
    std::istringstream help(HelpText());
    for (std::string line; std::getline(help, line);) {
        if (line.rfind("  -", 0) == 0) {
            const std::size_t end = line.find("  ", 2);
            found.merge(
                FlagSpellings(line.substr(2, end == std::string::npos ? std::string::npos : end - 2)));
        }
    }
    return found;
}

TEST(CommandLine, HelpListsEveryFlagOfTheTableAndTheScenes) {
    std::set<std::string> expected;
    for (const Flag& flag : Flags()) {
        expected.insert(std::string(flag.name) + (flag.value.empty() ? "" : " " + std::string(flag.value)));
        if (!flag.alias.empty()) {
            expected.insert(std::string(flag.alias));
        }
    }
    EXPECT_EQ(HelpFlagSpellings(), expected);
    EXPECT_THAT(SceneNames(),
                ::testing::IsSupersetOf({"PreloadScene", "CoverScene", "BattleScene", "Gallery"}));
    for (std::string_view scene : SceneNames()) {
        EXPECT_THAT(HelpText(), ::testing::HasSubstr(std::string(scene))) << scene;
    }
}

TEST(CommandLine, ReadmeTableNamesExactlyTheFlagsOfHelp) {
    std::ifstream readme(std::string(SLIDEPUZZLE_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(readme) << "README.md not found";
    std::set<std::string> listed;
    bool inSection = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("## ", 0) == 0) {
            inSection = line == "## Command line";
        } else if (inSection && line.rfind("| `-", 0) == 0) {
            listed.merge(FlagSpellings(line.substr(0, line.find(" | "))));
        }
    }
    EXPECT_EQ(listed, HelpFlagSpellings());
}

TEST(CommandLine, ManPageIsCleanRoffWithEveryFlag) {
    const std::filesystem::path page =
        std::filesystem::temp_directory_path() / ("slidepuzzle-" + std::to_string(::getpid()) + ".6");
    std::ofstream(page) << ManPage();
    // Warnings of every kind on; plain text out, without bold or underlining.
    const std::string command = "groff -man -Tutf8 -ww -P-cbou -rLL=200n " + page.string() + " 2>&1";
    std::string rendered;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            rendered.append(buffer, n);
        }
        EXPECT_EQ(::pclose(pipe), 0) << rendered;
    }
    std::filesystem::remove(page);
    EXPECT_THAT(rendered, ::testing::Not(::testing::HasSubstr("warning")));
    EXPECT_THAT(rendered, ::testing::HasSubstr("slidepuzzle - a sliding-number puzzle game"));
    for (const Flag& flag : Flags()) {
        EXPECT_THAT(rendered, ::testing::HasSubstr(std::string(flag.name))) << flag.name;
    }
}

} // namespace
} // namespace app
