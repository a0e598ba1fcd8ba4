// Every input kept in fuzz/corpus/<target>/ (inputs that once broke a reader, and hostile cases
// written by hand) goes through the fuzz target's own entry point, without libFuzzer.

#include "fuzz/fuzz_targets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace fuzz {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CorpusReplay : public ::testing::TestWithParam<Target> {};

} // namespace

// Names the target in test names and failure messages.
void PrintTo(const Target& target, std::ostream* out) {
    *out << target.name;
}

namespace {

TEST_P(CorpusReplay, EveryKeptInputIsReadWithoutAFault) {
    const fs::path folder = fs::path(SLIDEPUZZLE_SOURCE_DIR) / "fuzz" / "corpus" / GetParam().name;
    ASSERT_TRUE(fs::is_directory(folder)) << "no corpus for " << GetParam().name;
    int replayed = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::vector<std::uint8_t> bytes = FileBytes(entry.path());
        try {
            GetParam().run(bytes);
        } catch (const Violation& violation) {
            ADD_FAILURE() << entry.path().filename() << ": " << violation.what();
        }
        ++replayed;
    }
    EXPECT_GT(replayed, 0) << "the corpus of " << GetParam().name << " is empty";
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, ::testing::ValuesIn(Targets().begin(), Targets().end()),
                         [](const ::testing::TestParamInfo<Target>& testCase) {
                             return std::string(testCase.param.name);
                         });

} // namespace
} // namespace fuzz
