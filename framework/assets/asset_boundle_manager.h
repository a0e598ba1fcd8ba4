#pragma once
// Loads the game's asset bundles by name from the streaming-assets folder, keeps every bundle it
// loaded for the run, and keeps per bundle a table of the assets taken out of it, so that later
// requests for the same name are answered from the table. A group singleton on "_ManagerGroup".
//
// While it lives, scene and template data that names an asset finds it here: first among the
// stored assets, then in the loaded bundles in load order, then in the resource store.
//
// Bundle asset names are found whatever their letter case and stored lower-case by LoadAssets, so
// "forms/CoverForm.json" is stored as "coverform". Bundle names are file names directly in the
// streaming-assets folder: a name with a path separator or ".." is refused with an error.

#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_types.h"
#include "engine/core/routine.h"
#include "framework/assets/ordered_table.h"
#include "framework/core/singleton_group_mb.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace TOOLS {

// Called with the loaded bundle, or null when there is none.
using LoadABCompleteDelegate = std::function<void(std::shared_ptr<engine::AssetBundle> ab)>;

class AssetBoundleManager : public SingletonGroupMB<AssetBoundleManager> {
    ENGINE_COMPONENT(AssetBoundleManager, "TOOLS.AssetBoundleManager", engine::Component)
public:
    static constexpr const char* kToolsAssetsName = "toolsassets";

    // Starts loading the manifest, then "toolsassets" with every template stored in its table, then
    // calls `action`. Returns at once.
    void InitToolsAsset(std::function<void()> action);
    // A routine for StartRoutine: the manifest into the manager, then `action`.
    engine::Routine LoadManifestFile(std::function<void()> action);
    // Every bundle `abName` needs, directly or not, as the manifest lists them; nothing without a
    // manifest.
    std::optional<std::vector<std::string>> GetDependencies(const std::string& abName);

    // Loads and keeps the bundle at once; `handler` runs before this returns.
    void LoadAssetBoundle(const std::string& abName, LoadABCompleteDelegate handler = {});
    // A routine for StartRoutine: loads and keeps the bundle in the background, then `handler`.
    engine::Routine LoadAssetBoundleAsync(std::string abName, LoadABCompleteDelegate handler = {});
    // A routine for StartRoutine: fetches a bundle from `url` for `handler`, which owns it; no cache
    // is read or written. `abName` names the bundle in the error line.
    engine::Routine LoadAssetBundleWebRequest(std::string url, std::string abName,
                                              LoadABCompleteDelegate handler = {});

    // The asset from the bundle's table or, failing that, from the bundle (stored when isCache).
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& abName, const std::string& assetName, bool isCache) {
        return std::dynamic_pointer_cast<T>(LoadAssetOfType(abName, assetName, isCache, typeid(T)));
    }
    std::shared_ptr<engine::Asset> LoadAsset(const std::string& abName, const std::string& assetName,
                                             bool isCache) {
        return LoadAsset<engine::Asset>(abName, assetName, isCache);
    }
    // Only from the stored assets of all bundles, in the order their tables were made; never loads.
    template <class T> std::shared_ptr<T> LoadAsset(const std::string& assetName) {
        return std::dynamic_pointer_cast<T>(FindStored(assetName));
    }
    std::shared_ptr<engine::Asset> LoadAsset(const std::string& assetName) {
        return LoadAsset<engine::Asset>(assetName);
    }
    // Every asset of type T in the bundle, in its order; nothing on a bad argument.
    template <class T>
    std::optional<std::vector<std::shared_ptr<T>>> LoadAssets(const std::string& abName, bool isCache) {
        auto assets = LoadAssetsOfType(abName, isCache, typeid(T));
        if (!assets) {
            return std::nullopt;
        }
        std::vector<std::shared_ptr<T>> typed;
        for (const std::shared_ptr<engine::Asset>& asset : *assets) {
            if (auto cast = std::dynamic_pointer_cast<T>(asset)) {
                typed.push_back(std::move(cast));
            }
        }
        return typed;
    }

    // UnloadAsset for each name, then, with unloadUnused, releases every loaded asset that nothing
    // uses any more (also when an unload failed on the way). There is no collector to force beyond that.
    void UnloadAssets(const std::vector<std::string>& abNames, bool unloadAllLoadedObjects,
                      bool unloadUnused);
    // Removes the bundle's assets from its table and unloads it, destroying what was loaded from it
    // when unloadAllLoadedObjects. Only for a loaded bundle that has a table; the bundle's entry and
    // its emptied table stay, and the name is not loaded again.
    void UnloadAsset(const std::string& abName, bool unloadAllLoadedObjects);

    static std::string GetWWWPath();
    static std::string GetPlatformName();

    // The manifest once LoadManifestFile has read it.
    const engine::BundleManifest* Manifest() const { return abManifest ? &abManifest->manifest() : nullptr; }
    // The bundle kept under the name: null when none was loaded or the load failed.
    std::shared_ptr<engine::AssetBundle> LoadedBundle(const std::string& abName);
    bool IsBundleRecorded(const std::string& abName) const { return assetBoundleCache.Contains(abName); }
    bool HasAssetTable(const std::string& abName) const { return assetHtCache.Contains(abName); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using AssetTable = std::unordered_map<std::string, std::shared_ptr<engine::Asset>>;

    std::shared_ptr<engine::Asset> LoadAssetOfType(const std::string& abName, const std::string& assetName,
                                                   bool isCache, std::type_index type);
    std::optional<std::vector<std::shared_ptr<engine::Asset>>>
    LoadAssetsOfType(const std::string& abName, bool isCache, std::type_index type);
    std::shared_ptr<engine::Asset> FindStored(const std::string& assetName);
    // False, after an error line, for an empty name or one that is no plain file name.
    bool IsUsableBundleName(const std::string& abName) const;
    std::string BundlePath(const std::string& abName) const;
    std::shared_ptr<engine::Asset> Resolve(std::type_index type, const std::string& name);

    std::shared_ptr<engine::ManifestAsset> abManifest;
    OrderedTable<std::shared_ptr<engine::AssetBundle>> assetBoundleCache;
    OrderedTable<AssetTable> assetHtCache;
};

} // namespace TOOLS
