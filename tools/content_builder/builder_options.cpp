#include "tools/content_builder/builder_options.h"

#include "engine/assets/bundle_format.h"

namespace tools {
namespace {

template <std::filesystem::path BuilderOptions::*field>
engine::Result<void> SetPath(BuilderOptions& options, const std::string& value) {
    options.*field = value;
    return {};
}

template <std::vector<std::filesystem::path> BuilderOptions::*field>
engine::Result<void> AddPath(BuilderOptions& options, const std::string& value) {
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
     .apply = [](BuilderOptions& options, const std::string& value) -> engine::Result<void> {
         if (!engine::IsSafeBundleName(value)) {
             return engine::Fail("--platform needs a name that can be a file name");
         }
         options.platform = value;
         return {};
     }},
    {.name = "--stamp",
     .value = "FILE",
     .help = "a file written after a build that succeeded",
     .apply = [](BuilderOptions& options, const std::string& value) -> engine::Result<void> {
         options.stamp = value;
         return {};
     }},
    {.name = "--help",
     .alias = "-h",
     .help = "print this text and quit",
     .apply = engine::SetSwitch<BuilderOptions, &BuilderOptions::help>},
};

} // namespace

engine::Result<BuilderOptions> ParseBuilderOptions(const std::vector<std::string>& args) {
    engine::Result<engine::CommandLine<BuilderOptions>> parsed =
        engine::ParseFlags<BuilderOptions>(kFlags, args);
    if (!parsed) {
        return engine::Fail(parsed.Error());
    }
    const BuilderOptions& options = parsed->options;
    if (!options.help && (options.content.empty() || options.output.empty())) {
        return engine::Fail("--content and --out are required");
    }
    return options;
}

std::string BuilderHelp() {
    return "usage: content_builder --content DIR --out DIR [options]\n"
           "Packs the content tree into DIR/StreamingAssets (one bundle file per folder of\n"
           "content/bundles, plus the manifest bundle named after the platform), DIR/Resources and\n"
           "DIR/Scenes.\n\n" +
           engine::FlagHelp<BuilderOptions>(kFlags);
}

} // namespace tools
