#include "engine/assets/bundle_archive.h"
#include "engine/assets/bundle_manifest_format.h"
#include "fuzz/require.h"

namespace fuzz {
namespace {

void WalkManifest(Bytes bytes) {
    const engine::Result<engine::BundleManifest> parsed = engine::BundleManifest::Parse(bytes);
    Require(parsed.Ok() != !parsed.Error().empty(), "a manifest both read and refused");
    if (parsed) {
        for (const std::string& bundle : parsed->Bundles()) {
            for (const std::string& dependency : parsed->AllDependencies(bundle)) {
                Require(dependency != bundle && parsed->Contains(dependency),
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
    const engine::Result<engine::BundleArchive> opened = engine::BundleArchive::OpenBytes(bytes, "fuzz");
    Require(opened.Ok() != !opened.Error().empty(), "a bundle both opened and refused");
    if (!opened) {
        return;
    }
    for (const engine::BundleAsset& asset : opened->Assets()) {
        Require(opened->Find(asset.path) == &asset, "asset " + asset.path + " not found by its path");
        Require(asset.shortName.empty() || opened->FindByShortName(asset.shortName) == &asset,
                "asset " + asset.path + " not found by its short name");
        const std::optional<std::vector<std::uint8_t>> read = opened->Read(asset.path);
        Require(read.has_value() && read->size() == asset.size, "asset " + asset.path + " unreadable");
        if (asset.type == engine::BundleAssetType::Manifest) {
            WalkManifest(*read);
        }
    }
}

} // namespace fuzz
