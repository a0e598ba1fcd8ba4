#pragma once
// A loaded asset bundle: its assets by name and type, its asset paths, and unloading. Loading an
// asset makes its engine object (asset_types.h) on first use and gives the same object again while
// it is in memory (asset_memory.h). Main thread only; bundles come from asset_loading.h and
// file_request.h.

#include "engine/assets/bundle_archive.h"
#include "engine/core/asset.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class AssetBundle {
public:
    explicit AssetBundle(BundleArchive archive);
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // The name the bundle's catalogue gives it.
    const std::string& name() const { return name_; }
    bool isLoaded() const { return archive_.has_value(); }

    // The asset of that short name (file name without folders and extension) or path, if it is of
    // the type asked for (Asset: any type); null otherwise. A short name that matches none exactly
    // matches one that differs only in letter case (the first such in catalogue order). An asset whose bytes
    // are not what its type says is null too, after a warning.
    std::shared_ptr<Asset> LoadAsset(std::string_view name, std::type_index type);
    template <class T> std::shared_ptr<T> LoadAsset(std::string_view name) {
        return std::dynamic_pointer_cast<T>(LoadAsset(name, typeid(T)));
    }
    bool Contains(std::string_view name) const;

    // The paths of the bundle's assets in catalogue order; none once unloaded.
    std::vector<std::string> GetAllAssetNames() const;

    // Frees the bundle's data; it loads nothing from then on. With unloadAllLoadedObjects the assets
    // already loaded from it are destroyed too; without, they stay as long as they are used.
    void Unload(bool unloadAllLoadedObjects);

private:
    const BundleAsset* Find(std::string_view name) const;

    std::string name_;
    std::optional<BundleArchive> archive_;
    // One slot per catalogue entry: the object made from it, while it lives.
    std::vector<std::weak_ptr<Asset>> loaded_;
    std::map<std::string, const BundleAsset*, std::less<>> byLowerCaseName_;
};

} // namespace engine
