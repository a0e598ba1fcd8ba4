#include "engine/backend/rename_by_claiming.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

class RenameByClaimingTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("rename_by_claiming_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path Write(const std::string& name, const std::string& text) const {
        std::ofstream(folder_ / name, std::ios::binary) << text;
        return folder_ / name;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    fs::path folder_;
};

TEST_F(RenameByClaimingTest, MovesAFileToAFreeName) {
    const fs::path from = Write("gd.json", "old");
    EXPECT_EQ(RenameByClaimingTheName(from.c_str(), (folder_ / "gd.json.bad").c_str()), 0);
    EXPECT_FALSE(fs::exists(from));
    EXPECT_EQ(Read(folder_ / "gd.json.bad"), "old");
}

TEST_F(RenameByClaimingTest, NeverReplacesAFileThatIsThere) {
    const fs::path from = Write("gd.json", "new");
    const fs::path taken = Write("gd.json.bad", "kept before");
    EXPECT_EQ(RenameByClaimingTheName(from.c_str(), taken.c_str()), EEXIST);
    EXPECT_EQ(Read(from), "new");
    EXPECT_EQ(Read(taken), "kept before");
}

TEST_F(RenameByClaimingTest, AFailedRenameLeavesNoClaimBehind) {
    const fs::path to = folder_ / "gd.json.bad";
    EXPECT_EQ(RenameByClaimingTheName((folder_ / "missing").c_str(), to.c_str()), ENOENT);
    EXPECT_FALSE(fs::exists(to));
}

} // namespace
} // namespace engine
