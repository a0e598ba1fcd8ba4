// The synthesiser as the build runs it: a good score becomes a WAV file, a broken one fails the
// build step with the reason and leaves no file behind that would count as up to date.

#include "wav_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class SynthCommand : public testing::Test {
protected:
    void SetUp() override {
        // One folder per test and process: ctest runs the tests side by side.
        dir_ = fs::path(testing::TempDir()) /
               ("synth_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the synthesiser on a score with this text; returns its exit status.
    int Run(const std::string& score) {
        std::ofstream(dir_ / "in.score") << score;
        const std::string command = std::string("\"") + SLIDEPUZZLE_SYNTH_PATH + "\" \"" +
                                    (dir_ / "in.score").string() + "\" \"" + Output().string() + "\" 2> \"" +
                                    (dir_ / "stderr.txt").string() + "\"";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Errors() const {
        const std::vector<std::uint8_t> bytes = synth_test::ReadBytes(dir_ / "stderr.txt");
        return {bytes.begin(), bytes.end()};
    }

    fs::path Output() const { return dir_ / "out.wav"; }

    fs::path dir_;
};

TEST_F(SynthCommand, WritesTheWavFile) {
    ASSERT_EQ(Run("sound rate=8000 length=0.5\nvoice name=v\nnote voice=v at=0 len=0.1 pitch=A4\n"), 0)
        << Errors();
    const std::optional<synth_test::WavFile> wav = synth_test::ParseWav(synth_test::ReadBytes(Output()));
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->sampleRate, 8000u);
    EXPECT_EQ(wav->Frames(), 4000u);
    EXPECT_FALSE(fs::exists(dir_ / "out.wav.tmp"));
}

TEST_F(SynthCommand, BrokenScoreFailsWithTheReasonAndNoFile) {
    EXPECT_EQ(Run("sound rate=8000\nvoice name=v\nnote voice=v at=0 pitch=Z9\n"), 1);
    EXPECT_EQ(Errors(), "in.score:3: bad pitch 'Z9'\n");
    EXPECT_FALSE(fs::exists(Output()));
}

TEST_F(SynthCommand, MissingScoreFails) {
    const std::string command = std::string("\"") + SLIDEPUZZLE_SYNTH_PATH + "\" \"" +
                                (dir_ / "none.score").string() + "\" \"" + Output().string() +
                                "\" 2> /dev/null";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    EXPECT_FALSE(fs::exists(Output()));
}

TEST_F(SynthCommand, BadCommandLinesExitWithTwoAndHelpWithZero) {
    const auto run = [&](const std::string& arguments) {
        const std::string command = std::string("\"") + SLIDEPUZZLE_SYNTH_PATH + "\" " + arguments + " > \"" +
                                    (dir_ / "stderr.txt").string() + "\" 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run("in.score"), 2);
    EXPECT_EQ(Errors(), "usage: slidepuzzle_synth SCORE OUTPUT.wav|OUTPUT.ogg...\n");
    EXPECT_EQ(run("--loud in.score out.wav"), 2);
    EXPECT_EQ(Errors(), "slidepuzzle_synth: unknown option '--loud' (see --help)\n");
    EXPECT_EQ(run("in.score out.mp3"), 2);
    EXPECT_EQ(Errors(), "out.mp3: the output must end in .wav or .ogg\n");
    EXPECT_EQ(run("--help"), 0);
    EXPECT_NE(Errors().find("\n  --help, -h "), std::string::npos) << Errors();
}

} // namespace
