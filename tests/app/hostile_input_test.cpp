// Command lines and scripts a careless or hostile user might give: each is refused at once with a
// message and a non-zero exit, instead of hanging, filling the memory or claiming success.

#include "app/input_script.h"
#include "game_run_fixture.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

namespace app::test {
namespace {

TEST_F(GameRun, HostileCommandLinesAndScriptsAreRefusedWithAMessage) {
    const fs::path huge = folder / "huge.txt";
    {
        std::ofstream out(huge, std::ios::binary);
        const std::string line = "wait 0\n";
        for (std::size_t written = 0; written <= kLargestScriptBytes; written += line.size()) {
            out << line;
        }
    }
    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    const fs::path aFile = folder / "a-file";
    std::ofstream(aFile) << "not a folder";
    // One path component longer than any file system takes.
    const std::string tooLong = (folder / std::string(300, 'a')).string();

    struct Case {
        std::string args;
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {"--script /dev/zero", 2, "cannot read the script /dev/zero: not a regular file"},
        {"--script " + fifo.string(), 2, "cannot read the script " + fifo.string() + ": not a regular file"},
        {"--script " + folder.string(), 2, "cannot read the script " + folder.string() + ": Is a directory"},
        {"--script " + huge.string(), 2, "larger than " + std::to_string(kLargestScriptBytes) + " bytes"},
        {"--script " + (folder / "none.txt").string(), 2, "none.txt: No such file or directory"},
        {ScriptArgument(folder, "forever.txt", "wait 1\nwait inf\n"), 2, "line 2: bad arguments for 'wait'"},
        {ScriptArgument(folder, "scene.txt", "wait-scene CoverScene inf\n"), 2,
         "line 1: bad arguments for 'wait-scene'"},
        {ScriptArgument(folder, "long.txt", "wait 1e300\n"), 2, "line 1: bad arguments for 'wait'"},
        {ScriptArgument(folder, "long-scene.txt", "wait-scene CoverScene 1e300\n"), 2,
         "line 1: bad arguments for 'wait-scene'"},
        {ScriptArgument(folder, "long-form.txt", "wait-form PauseForm 1e300\n"), 2,
         "line 1: bad arguments for 'wait-form'"},
        {ScriptArgument(folder, "long-drag.txt", "drag 1 1 2 2 1e300\n"), 2,
         "line 1: bad arguments for 'drag'"},
        {"--seconds inf", 2, "--seconds needs a positive number"},
        {"--seconds 1e308", 2, "--seconds needs a positive number"},
        {"--scene ''", 2, "--scene needs a scene name"},
        {"--scene NoSuch", 2, "unknown scene 'NoSuch'"},
        {"--data-dir " + tooLong, 2, "the data folder " + tooLong + " cannot be used: File name too long"},
        {"--assets " + tooLong, 2, "no game data in " + tooLong + ": File name too long"},
        {"--data-dir " + aFile.string(), 2, "the data folder " + aFile.string() + " is not a folder"},
        {"--frames 2 --screenshot /dev/full", 1, "Cannot save '/dev/full': No space left on device"},
    };
    for (const Case& c : cases) {
        // A case that is not refused would run for ever.
        EXPECT_EQ(RunWith("timeout 60", "--headless " + c.args), c.exitCode) << c.args << "\n" << Log();
        const std::string log = Log();
        EXPECT_NE(log.find(c.message), std::string::npos) << c.args << "\n" << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << "one line: " << c.args << "\n" << log;
    }
}

} // namespace
} // namespace app::test
