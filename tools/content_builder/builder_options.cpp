#include "tools/content_builder/builder_options.h"

#include "engine/assets/bundle_format.h"

namespace tools {
namespace {

template <std::filesystem::path BuilderOptions::*field>
std::string SetPath(BuilderOptions& options, const std::string& value) {
    options.*field = value;
    return {};
}

template <std::vector<std::filesystem::path> BuilderOptions::*field>
std::string AddPath(BuilderOptions& options, const std::string& value) {
    (options.*field).emplace_back(value);
    return {};
}

constexpr engine::Flag<BuilderOptions> kFlags[] = {
    {.name = "--content",
     .value = "DIR",
     .help = "the content tree (required)",
     .apply = SetPath<&BuilderOptions::content>},
    {.name = "--out",
     .value = "DIR",
     .help = "the data folder to fill (required)",
     .apply = SetPath<&BuilderOptions::output>},
    {.name = "--extra",
     .value = "DIR",
     .help = "a tree laid over content/bundles: its files replace those at the same\npath (repeatable)",
     .apply = AddPath<&BuilderOptions::extraBundles>},
    {.name = "--extra-resources",
     .value = "DIR",
     .help = "a tree laid over content/resources the same way (repeatable)",
     .apply = AddPath<&BuilderOptions::extraResources>},
    {.name = "--platform",
     .value = "NAME",
     .help = "the platform, which names the manifest bundle (default Linux)",
     .apply =
         [](BuilderOptions& options, const std::string& value) {
             if (!engine::IsSafeBundleName(value)) {
                 return std::string("--platform needs a name that can be a file name");
             }
             options.platform = value;
             return std::string();
         }},
    {.name = "--stamp",
     .value = "FILE",
     .help = "a file written after a build that succeeded",
     .apply =
         [](BuilderOptions& options, const std::string& value) {
             options.stamp = value;
             return std::string();
         }},
    {.name = "--help",
     .alias = "-h",
     .help = "print this text and quit",
     .apply = engine::SetSwitch<BuilderOptions, &BuilderOptions::help>},
};

} // namespace

engine::CommandLine<BuilderOptions> ParseBuilderOptions(const std::vector<std::string>& args) {
    engine::CommandLine<BuilderOptions> parsed = engine::ParseFlags<BuilderOptions>(kFlags, args);
    const BuilderOptions& options = parsed.options;
    if (parsed.error.empty() && !options.help && (options.content.empty() || options.output.empty())) {
        parsed.error = "--content and --out are required";
    }
    return parsed;
}

std::string BuilderHelp() {
    return "usage: content_builder --content DIR --out DIR [options]\n"
           "Packs the content tree into DIR/StreamingAssets (one bundle file per folder of\n"
           "content/bundles, plus the manifest bundle named after the platform), DIR/Resources and\n"
           "DIR/Scenes.\n\n" +
           engine::FlagHelp<BuilderOptions>(kFlags);
}

} // namespace tools
