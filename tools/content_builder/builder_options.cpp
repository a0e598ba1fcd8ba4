/*
 * Turns the argument list into a BuilderOptions, or into one error text and no result. The list is
 * read in flag and value pairs, and the first bad argument ends the parse. Required folders and
 * the platform name are checked only after the whole list is read, so flags may come in any order.
 */
#include "tools/content_builder/builder_options.h"

#include "engine/assets/bundle_format.h"

namespace tools {

std::optional<BuilderOptions> ParseBuilderOptions(const std::vector<std::string>& args, std::string& error) {
    BuilderOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Returns at once, skipping the checks below, so the required folders may be unset when
        // `help` is true.
        if (flag == "--help") {
            options.help = true;
            return options;
        }
        // Tested before the value is read. With "--content", "c", "--out" the last flag stands at
        // index 2 of 3, giving "--out needs a value".
        if (i + 1 == args.size()) {
            error = flag.starts_with("--") ? flag + " needs a value" : "unexpected argument " + flag;
            return std::nullopt;
        }
        // Steps over the value, so one that begins with "--" is not taken for a flag. Repeating a
        // single-valued flag keeps the last value.
        const std::string& value = args[++i];
        if (flag == "--content") {
            options.content = value;
        } else if (flag == "--out") {
            options.output = value;
        } else if (flag == "--extra") {
            options.extraBundles.emplace_back(value);
        } else if (flag == "--extra-resources") {
            options.extraResources.emplace_back(value);
        } else if (flag == "--platform") {
            options.platform = value;
        } else if (flag == "--stamp") {
            options.stamp = value;
        } else {
            error = "unknown option " + flag;
            return std::nullopt;
        }
    }
    if (options.content.empty() || options.output.empty()) {
        error = "--content and --out are required";
    } else if (!engine::IsSafeBundleName(options.platform)) {
        error = "--platform needs a name that can be a file name";
    } else {
        return options;
    }
    return std::nullopt;
}

} // namespace tools
