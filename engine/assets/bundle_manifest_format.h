#pragma once
// The bundle manifest: every bundle of a build and the bundles each one depends on. The content
// builder writes it as the asset "AssetBundleManifest" of the manifest bundle (named after the
// platform); the asset manager reads it back from there.

#include "engine/core/result.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::string_view kManifestAssetName = "AssetBundleManifest";
inline constexpr std::string_view kManifestAssetPath = "AssetBundleManifest.json";

class BundleManifest {
public:
    using DependencyTable = std::map<std::string, std::vector<std::string>, std::less<>>;

    BundleManifest() = default;

    // Checks that every name is a valid bundle name, every dependency is a listed bundle other
    // than the one that depends on it, and no list names a bundle twice.
    static Result<BundleManifest> Create(DependencyTable directDependencies);
    // Reads the JSON text that ToJson writes; anything else is an error, never a partial manifest.
    static Result<BundleManifest> Parse(std::span<const std::uint8_t> json);
    std::string ToJson() const;

    std::vector<std::string> Bundles() const;
    bool Contains(std::string_view bundle) const;
    // Empty for a bundle the manifest does not list.
    std::vector<std::string> DirectDependencies(std::string_view bundle) const;
    // Direct dependencies and theirs, each once, depth first in listed order. A cycle ends where it
    // comes back; the bundle asked about is never part of its own answer.
    std::vector<std::string> AllDependencies(std::string_view bundle) const;

    bool operator==(const BundleManifest&) const = default;

private:
    DependencyTable dependencies_;
};

} // namespace engine
