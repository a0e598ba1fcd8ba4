#include "engine/assets/bundle_manifest_format.h"

#include "engine/assets/bundle_format.h"
#include "engine/core/quoted.h"

#include <set>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Depth first with an explicit stack: a long chain read from a file must not exhaust the call stack.
std::vector<std::string> CollectDependencies(const BundleManifest& manifest, std::string_view root) {
    struct Frame {
        std::vector<std::string> dependencies;
        std::size_t next = 0;
    };
    std::vector<std::string> found;
    // The root counts as seen from the start, which keeps it out of its own answer when a cycle
    // leads back to it. With a: [b, c], b: [d], c: [d] and d: [a], asking for a finds b, d, then
    // c; the a under d and the d under c are skipped.
    std::set<std::string, std::less<>> seen{std::string(root)};
    std::vector<Frame> stack{{.dependencies = manifest.DirectDependencies(root), .next = 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.dependencies.size()) {
            stack.pop_back();
            continue;
        }
        // The position moves on before the push below, since growing the stack can move its frames
        // and leave `frame` dangling.
        const std::string dependency = frame.dependencies[frame.next++];
        if (!seen.insert(dependency).second) {
            continue;
        }
        found.push_back(dependency);
        stack.push_back({.dependencies = manifest.DirectDependencies(dependency), .next = 0});
    }
    return found;
}

} // namespace

Result<BundleManifest> BundleManifest::Create(DependencyTable directDependencies) {
    for (const auto& [bundle, dependencies] : directDependencies) {
        if (!IsSafeBundleName(bundle)) {
            return Fail("invalid bundle name " + Quoted(bundle));
        }
        std::set<std::string_view> seen;
        for (const std::string& dependency : dependencies) {
            if (!directDependencies.contains(dependency)) {
                return Fail("bundle " + Quoted(bundle) + " depends on " + Quoted(dependency) +
                            ", which is not a bundle");
            }
            if (dependency == bundle) {
                return Fail("bundle " + Quoted(bundle) + " depends on itself");
            }
            if (!seen.insert(dependency).second) {
                return Fail("bundle " + Quoted(bundle) + " lists " + Quoted(dependency) + " twice");
            }
        }
    }
    BundleManifest manifest;
    manifest.dependencies_ = std::move(directDependencies);
    return manifest;
}

Result<BundleManifest> BundleManifest::Parse(std::span<const std::uint8_t> json) {
    const nlohmann::json root = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return Fail("the manifest is not a JSON object");
    }
    const auto version = root.find("formatVersion");
    if (version == root.end() || !version->is_number_integer() || *version != kBundleFormatVersion) {
        return Fail("the manifest is not of format version " + std::to_string(kBundleFormatVersion));
    }
    const auto bundles = root.find("bundles");
    if (bundles == root.end() || !bundles->is_object()) {
        return Fail("the manifest has no object \"bundles\"");
    }
    DependencyTable table;
    for (const auto& [bundle, dependencies] : bundles->items()) {
        if (!dependencies.is_array()) {
            return Fail("the dependencies of " + Quoted(bundle) + " are not an array");
        }
        std::vector<std::string>& names = table[bundle];
        for (const nlohmann::json& dependency : dependencies) {
            if (!dependency.is_string()) {
                return Fail("the dependencies of " + Quoted(bundle) + " hold something that is not a name");
            }
            names.push_back(dependency.get<std::string>());
        }
    }
    return Create(std::move(table));
}

std::string BundleManifest::ToJson() const {
    // Starts as an object so that an empty manifest writes {} and not null, which Parse would
    // reject.
    nlohmann::json bundles = nlohmann::json::object();
    for (const auto& [bundle, dependencies] : dependencies_) {
        bundles[bundle] = dependencies;
    }
    const nlohmann::json root = {{"formatVersion", kBundleFormatVersion}, {"bundles", std::move(bundles)}};
    return root.dump(2) + "\n";
}

std::vector<std::string> BundleManifest::Bundles() const {
    std::vector<std::string> names;
    for (const auto& entry : dependencies_) {
        names.push_back(entry.first);
    }
    return names;
}

bool BundleManifest::Contains(std::string_view bundle) const {
    return dependencies_.contains(bundle);
}

std::vector<std::string> BundleManifest::DirectDependencies(std::string_view bundle) const {
    const auto it = dependencies_.find(bundle);
    return it == dependencies_.end() ? std::vector<std::string>{} : it->second;
}

std::vector<std::string> BundleManifest::AllDependencies(std::string_view bundle) const {
    return CollectDependencies(*this, bundle);
}

} // namespace engine
