/*
 * Starts the builder through the shell and hands back its exit code and everything it printed, so
 * tests see what a build script would see. Arguments are quoted, run through a pipe and read to
 * the end before the exit status is taken. Scratch folders give each test its own place for input
 * and output, and the small file helpers fill and read them.
 */
#include "content_builder_harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace tools_test {
namespace {

// Inside single quotes the shell treats no character specially except the quote itself, which is
// closed, escaped and reopened: a'b becomes 'a'\''b'.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

} // namespace

ScratchFolder::ScratchFolder() {
    static std::atomic<int> counter{0};
    // The process id separates test programs running at once, and the counter separates folders
    // within one program.
    path_ = std::filesystem::temp_directory_path() /
            ("slidepuzzle_content_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    // A process id can come round again, so leftovers from an earlier run are cleared first.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path FixturePath(const std::string& relative) {
    return std::filesystem::path(SLIDEPUZZLE_SOURCE_DIR) / "tests/tools/fixtures" / relative;
}

BuilderRun RunBuilder(const std::vector<std::string>& args) {
    std::string command = ShellQuoted(CONTENT_BUILDER_PATH);
    for (const std::string& arg : args) {
        command += " " + ShellQuoted(arg);
    }
    // popen passes on only standard output, so errors have to be joined to it.
    command += " 2>&1";
    BuilderRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot start " << command;
        return run;
    }
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.output.append(buffer, got);
    }
    const int status = pclose(pipe);
    // A builder ended by a signal has no exit code and gives -1, which no expected code matches.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

} // namespace tools_test
