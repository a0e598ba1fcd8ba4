#include "engine/assets/bundle_archive.h"
#include "engine/assets/bundle_manifest_format.h"
#include "fuzz/require.h"

namespace fuzz {
namespace {

void WalkManifest(Bytes bytes) {
    const engine::BundleManifestResult parsed = engine::BundleManifest::Parse(bytes);
    Require(parsed.manifest.has_value() != !parsed.error.empty(), "a manifest both read and refused");
    if (parsed.manifest) {
        for (const std::string& bundle : parsed.manifest->Bundles()) {
            for (const std::string& dependency : parsed.manifest->AllDependencies(bundle)) {
                Require(dependency != bundle && parsed.manifest->Contains(dependency),
                        "bundle " + bundle + " depends on itself or on an unknown bundle");
            }
        }
    }
}

} // namespace

// Whatever opens is consistent: every listed asset found by its path and short name and readable at
// its listed size, every manifest walkable.
void BundleArchive(Bytes bytes) {
    WalkManifest(bytes);
    const engine::BundleOpenResult opened = engine::BundleArchive::OpenBytes(bytes, "fuzz");
    Require(opened.bundle.has_value() != !opened.error.empty(), "a bundle both opened and refused");
    if (!opened.bundle) {
        return;
    }
    for (const engine::BundleAsset& asset : opened.bundle->Assets()) {
        Require(opened.bundle->Find(asset.path) == &asset, "asset " + asset.path + " not found by its path");
        Require(asset.shortName.empty() || opened.bundle->FindByShortName(asset.shortName) == &asset,
                "asset " + asset.path + " not found by its short name");
        const std::optional<std::vector<std::uint8_t>> read = opened.bundle->Read(asset.path);
        Require(read.has_value() && read->size() == asset.size, "asset " + asset.path + " unreadable");
        if (asset.type == engine::BundleAssetType::Manifest) {
            WalkManifest(*read);
        }
    }
}

} // namespace fuzz
