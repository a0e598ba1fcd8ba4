// content_builder: packs content/ into the game's data folder (see builder_options.h).

#include "engine/core/log.h"
#include "tools/content_builder/builder_options.h"
#include "tools/content_builder/content_output.h"
#include "tools/content_builder/content_pack.h"
#include "tools/content_builder/content_scan.h"
#include "tools/content_builder/file_bytes.h"

#include <cstdio>

namespace {

// Returns the exit code 1 for a failed build; main uses 2 for arguments it cannot parse.
int Fail(const std::vector<std::string>& errors) {
    for (const std::string& error : errors) {
        engine::Log::Error(error);
    }
    engine::Log::Error("content build failed: " + std::to_string(errors.size()) + " error(s)");
    return 1;
}

int Build(const tools::BuilderOptions& options) {
    std::vector<std::string> errors;
    const tools::ContentSources sources =
        tools::ScanContent(options.content, options.extraBundles, options.extraResources, errors);
    const tools::PackedContent packed = tools::PackContent(sources, options.platform, errors);
    if (!errors.empty()) {
        return Fail(errors);
    }
    errors = tools::WriteContent(packed, options.output, options.platform);
    if (options.stamp && errors.empty()) {
        if (const engine::Result<void> written = tools::WriteFileBytes(*options.stamp, {}); !written) {
            errors.push_back(written.Error());
        }
    }
    if (!errors.empty()) {
        return Fail(errors);
    }
    std::printf("content: %zu bundles, %zu scenes, %zu resources -> %s\n", packed.bundles.size(),
                packed.scenes.size(), packed.resources.size(), options.output.string().c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const auto parsed = tools::ParseBuilderOptions({argv + 1, argv + argc});
    if (!parsed) {
        engine::Log::Error(parsed.Error());
        return 2;
    }
    if (parsed->help) {
        std::fputs(tools::BuilderHelp().c_str(), stdout);
        return 0;
    }
    return Build(*parsed);
}
