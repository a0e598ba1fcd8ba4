#pragma once
// The content builder's command line.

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

inline constexpr const char* kBuilderUsage =
    "usage: content_builder --content DIR --out DIR [--extra DIR]... [--extra-resources DIR]...\n"
    "                       [--platform NAME] [--stamp FILE]\n"
    "Packs the content tree into DIR/StreamingAssets (one bundle file per folder of\n"
    "content/bundles, plus the manifest bundle named after the platform), DIR/Resources and\n"
    "DIR/Scenes. Every --extra tree is laid over content/bundles; its files replace those at the\n"
    "same path; every --extra-resources tree is laid over content/resources the same way. The\n"
    "--stamp file is written after a build that succeeded.\n";

// Nothing, with `error` set, when the command line is not usable.
std::optional<BuilderOptions> ParseBuilderOptions(const std::vector<std::string>& args, std::string& error);

} // namespace tools
