#pragma once
// Runs the real executable headless on the real built content, as a player's session would go: each
// test has its own data folder, and reads the state dump and the log of every run.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace app::test {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GameRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() /
                 ("slidepuzzle-run-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "save");
    }
    void TearDown() override { fs::remove_all(folder); }

    // Runs the game headless with these arguments (plus its own data folder and a state dump);
    // returns the exit code. The log goes to log.txt.
    int Run(const std::string& args) { return RunWith("", "--headless " + args); }
    // The same, with a command put before the game's (env ...) and without --headless of its own.
    int RunWith(const std::string& before, const std::string& args) {
        const std::string command = before + " " + std::string(SLIDEPUZZLE_BINARY_DIR) +
                                    "/app/slidepuzzle --data-dir " + (folder / "save").string() +
                                    " --dump-state " + (folder / "state.json").string() + " " + args +
                                    " 2> " + (folder / "log.txt").string();
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    nlohmann::json State() const { return nlohmann::json::parse(ReadFile(folder / "state.json")); }
    std::string Log() const { return ReadFile(folder / "log.txt"); }
    std::string SaveFile() const { return ReadFile(folder / "save" / "gd.json"); }
    bool HasText(const std::string& text) const {
        const nlohmann::json state = State();
        for (const auto& shown : state["texts"]) {
            if (shown == text) {
                return true;
            }
        }
        return false;
    }

    fs::path folder;
};

// A copy of the built game data whose shuffles walk the empty cell one step and back, so that every
// deal comes out solved (a rank-3 game keeps its tenth shuffle): a slide out and back wins it.
inline fs::path CopyAssetsWithSolvedDeals(const fs::path& folder) {
    const fs::path assets = folder / "assets";
    fs::copy(fs::path(SLIDEPUZZLE_BINARY_DIR) / "data", assets, fs::copy_options::recursive);
    nlohmann::ordered_json scene =
        nlohmann::ordered_json::parse(ReadFile(assets / "Scenes" / "BattleScene.json"));
    int patched = 0;
    const std::function<void(nlohmann::ordered_json&)> shortenWalks = [&](nlohmann::ordered_json& node) {
        if (node.is_object() && node.contains("moveTimes")) {
            node["moveTimes"] = 1;
            ++patched;
        }
        if (node.is_structured()) {
            for (auto& child : node) {
                shortenWalks(child);
            }
        }
    };
    shortenWalks(scene);
    EXPECT_EQ(patched, 4) << "one per rank";
    std::ofstream(assets / "Scenes" / "BattleScene.json", std::ios::binary) << scene.dump();
    return assets;
}

// Writes an input script into the test's folder; the argument that plays it.
inline std::string ScriptArgument(const std::filesystem::path& folder, const std::string& name,
                                  const std::string& lines) {
    std::ofstream(folder / name) << lines;
    return "--script " + (folder / name).string();
}

} // namespace app::test
