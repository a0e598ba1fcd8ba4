#pragma once
// The content builder's command line.

#include "engine/core/command_flags.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tools {

struct BuilderOptions {
    std::filesystem::path content;                   // --content DIR: the content tree
    std::filesystem::path output;                    // --out DIR: the data folder to fill
    std::vector<std::filesystem::path> extraBundles; // --extra DIR (repeatable): laid over content/bundles
    // --extra-resources DIR (repeatable): laid over content/resources
    std::vector<std::filesystem::path> extraResources;
    std::string platform = "Linux";             // --platform NAME: names the manifest bundle
    std::optional<std::filesystem::path> stamp; // --stamp FILE: touched after a good build
    bool help = false;
};

// The options, or one line of error: with --help, the rest need not be complete.
engine::Result<BuilderOptions> ParseBuilderOptions(const std::vector<std::string>& args);

// What --help prints.
std::string BuilderHelp();

} // namespace tools
