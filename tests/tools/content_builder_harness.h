#pragma once
// Runs the content_builder executable the way the build does, in a scratch folder of its own.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tools_test {

struct BuilderRun {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

// A fresh folder under the system's temporary folder, removed when this goes away.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::filesystem::path FixturePath(const std::string& relative);

BuilderRun RunBuilder(const std::vector<std::string>& args);

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);
void WriteText(const std::filesystem::path& file, const std::string& text);

} // namespace tools_test
