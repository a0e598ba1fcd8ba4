/*
 * Hands argument lists to ParseCommandLine and checks either the options it filled in or the
 * single error text it returned.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(CommandLine, ReadsEveryKindOfFlag) {
    // --seconds=2.5 joins flag and value with an equals sign while the other valued flags take the
    // next argument, so both spellings go through one parse.
    ParseResult r = ParseCommandLine({"--headless", "--frames", "120", "--seconds=2.5", "--size", "1080x1920",
                                      "--lang", "zh_CN", "--data-dir", "d", "--assets", "a", "--screenshot",
                                      "s.png", "--dump-state", "state.json", "--script", "play.txt"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120u);
    // 2.5 has an exact binary form, so plain equality holds here.
    EXPECT_EQ(r.options.seconds, 2.5);
    EXPECT_EQ(r.options.width, 1080);
    EXPECT_EQ(r.options.height, 1920);
    EXPECT_EQ(r.options.language, "zh_CN");
    EXPECT_EQ(r.options.dataDir, "d");
    EXPECT_EQ(r.options.assetsDir, "a");
    EXPECT_EQ(r.options.screenshot, "s.png");
    EXPECT_EQ(r.options.dumpState, "state.json");
    EXPECT_EQ(r.options.script, "play.txt");
}

TEST(CommandLine, BadInputGetsOneLineErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // A value can be absent, zero, negative, no number or half given. 0x10 reads as width 0 and
    // height 10, and a zero side is refused.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus' (see --help)"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames needs a positive whole number"},
        {{"--frames", "ten"}, "--frames needs a positive whole number"},
        {{"--seconds", "-1"}, "--seconds needs a positive number"},
        {{"--size", "720"}, "--size needs WIDTHxHEIGHT, e.g. 720x1280"},
        {{"--size", "0x10"}, "--size needs WIDTHxHEIGHT, e.g. 720x1280"},
        {{"--headless=yes"}, "--headless takes no value"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
    }
}

} // namespace
} // namespace app
