// Feeds arbitrary bytes to the bundle reader and the manifest reader. Whatever opens must be
// consistent: every listed asset found by its path and short name, every manifest walkable.

#include "engine/assets/bundle_archive.h"
#include "engine/assets/bundle_manifest_format.h"

#include <cstdlib>

namespace {

// Aborts so that the fuzzer records the input as a crash; unlike assert, this also works in builds
// with NDEBUG.
void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void WalkManifest(std::span<const std::uint8_t> bytes) {
    const engine::BundleManifestResult parsed = engine::BundleManifest::Parse(bytes);
    // Exactly one of the two must be present: a manifest together with an error fails, and so does
    // neither.
    Require(parsed.manifest.has_value() != !parsed.error.empty());
    if (parsed.manifest) {
        for (const std::string& bundle : parsed.manifest->Bundles()) {
            for (const std::string& dependency : parsed.manifest->AllDependencies(bundle)) {
                // Even if the input's dependencies form a cycle, a bundle must not be listed as
                // its own dependency, and each name must belong to the manifest.
                Require(dependency != bundle && parsed.manifest->Contains(dependency));
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    WalkManifest(bytes);
    const engine::BundleOpenResult opened = engine::BundleArchive::OpenBytes(bytes, "fuzz");
    Require(opened.bundle.has_value() != !opened.error.empty());
    if (!opened.bundle) {
        return 0;
    }
    for (const engine::BundleAsset& asset : opened.bundle->Assets()) {
        Require(opened.bundle->Find(asset.path) == &asset);
        Require(asset.shortName.empty() || opened.bundle->FindByShortName(asset.shortName) == &asset);
        const std::optional<std::vector<std::uint8_t>> bytes = opened.bundle->Read(asset.path);
        Require(bytes.has_value() && bytes->size() == asset.size);
        if (asset.type == engine::BundleAssetType::Manifest) {
            WalkManifest(*bytes);
        }
    }
    return 0;
}
