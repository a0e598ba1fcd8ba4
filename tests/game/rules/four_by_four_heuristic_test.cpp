#include "game/rules/four_by_four_heuristic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace Game {
namespace {

namespace fs = std::filesystem;

std::vector<char> BuiltFile() {
    std::ifstream in(SLIDEPUZZLE_PATTERN_FILE, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PatternFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("pattern-file-test-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Write(const std::vector<char>& bytes) {
        const fs::path path = folder_ / ("copy" + std::to_string(written_++));
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    fs::path folder_;
    int written_ = 0;
};

TEST_F(PatternFileTest, TheBuiltFileLoadsAndFitsTheMemoryGoal) {
    std::string problem;
    const std::optional<FourByFourHeuristic> loaded =
        FourByFourHeuristic::Load(SLIDEPUZZLE_PATTERN_FILE, problem);
    ASSERT_TRUE(loaded) << problem;
    EXPECT_EQ(problem, "");
    EXPECT_LE(loaded->MemoryBytes(), 12'000'000u);
    FourByFourWhere solved{};
    for (std::size_t tile = 1; tile < 16; ++tile) {
        solved[tile] = static_cast<std::uint8_t>(tile - 1);
    }
    solved[0] = 15;
    EXPECT_EQ(loaded->Estimate(solved), 0);
}

TEST_F(PatternFileTest, MissingShortDamagedOrLongerFilesAreRefused) {
    const std::vector<char> good = BuiltFile();
    ASSERT_GT(good.size(), 1000u);
    std::vector<char> flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    std::vector<char> longer = good;
    longer.push_back('\0');
    std::vector<char> otherVersion = good;
    otherVersion[8] = 2;
    const std::vector<std::string> paths{(folder_ / "missing").string(),
                                         Write({}),
                                         Write({good.begin(), good.begin() + 100}),
                                         Write({good.begin(), good.end() - 1}),
                                         Write(flipped),
                                         Write(longer),
                                         Write(otherVersion)};
    for (const std::string& path : paths) {
        std::string problem;
        EXPECT_FALSE(FourByFourHeuristic::Load(path, problem)) << path;
        EXPECT_NE(problem.find(path), std::string::npos) << problem;
    }
    std::string problem;
    EXPECT_TRUE(FourByFourHeuristic::Load(Write(good), problem)) << problem;
}

} // namespace
} // namespace Game
