#include "engine/core/command_flags.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Options {
    bool quiet = false;
    std::vector<std::string> files;
};

constexpr Flag<Options> kFlags[] = {
    {.name = "--quiet", .alias = "-q", .help = "say nothing", .apply = SetSwitch<Options, &Options::quiet>},
    {.name = "--file",
     .value = "FILE",
     .help = "a file to read\n(repeatable)",
     .apply = [](Options& options, const std::string& value) -> engine::Result<void> {
         if (value.empty()) {
             return engine::Fail("--file needs a name");
         }
         options.files.push_back(value);
         return {};
     }},
    {.name = "--a-rather-long-flag", .value = "VALUE", .help = "below its label", .apply = nullptr},
};

Result<CommandLine<Options>> Parse(const std::vector<std::string>& args, Operands operands = Operands::None) {
    return ParseFlags<Options>(kFlags, args, operands);
}

TEST(CommandFlags, ReadsValuesSeparateOrInlineAndAliases) {
    const Result<CommandLine<Options>> parsed = Parse({"-q", "--file", "a", "--file=b=c"});
    ASSERT_TRUE(parsed) << parsed.Error();
    EXPECT_EQ(parsed->options.files, (std::vector<std::string>{"a", "b=c"}));
    EXPECT_TRUE(parsed->options.quiet);
    EXPECT_EQ(Parse({"-q", "--file", "a", "--file="}).Error(), "--file needs a name")
        << "the flag's own error";
}

TEST(CommandFlags, BadCommandLinesGetOneLineErrors) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--loud"}, "unknown option '--loud' (see --help)"},
        {{"--quiet=yes"}, "--quiet takes no value"},
        {{"-q=yes"}, "unknown option '-q=yes' (see --help)"},
        {{"--file"}, "--file needs a value"},
        {{"notes.txt"}, "unknown option 'notes.txt' (see --help)"},
    };
    for (const auto& [args, error] : cases) {
        EXPECT_EQ(Parse(args).Error(), error) << args.front();
    }
}

TEST(CommandFlags, OperandsAreKeptInOrderWhereTheCommandTakesThem) {
    const Result<CommandLine<Options>> parsed =
        Parse({"in.txt", "--file", "x", "-", "out.txt"}, Operands::Any);
    ASSERT_TRUE(parsed) << parsed.Error();
    EXPECT_EQ(parsed->operands, (std::vector<std::string>{"in.txt", "-", "out.txt"}));
    EXPECT_EQ(parsed->options.files, std::vector<std::string>{"x"});
    EXPECT_EQ(Parse({"in.txt", "--loud"}, Operands::Any).Error(), "unknown option '--loud' (see --help)");
}

TEST(CommandFlags, HelpListsEachFlagInOneColumn) {
    EXPECT_EQ(FlagHelp<Options>(kFlags), "  --quiet, -q         say nothing\n"
                                         "  --file FILE         a file to read\n"
                                         "                      (repeatable)\n"
                                         "  --a-rather-long-flag VALUE\n"
                                         "                      below its label\n");
}

} // namespace
} // namespace engine
