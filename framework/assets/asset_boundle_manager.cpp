#include "framework/assets/asset_boundle_manager.h"

#include "engine/assets/asset_loading.h"
#include "engine/assets/asset_memory.h"
#include "engine/assets/bundle_manifest_format.h"
#include "engine/assets/file_request.h"
#include "engine/assets/resource_store.h"
#include "engine/core/application.h"
#include "engine/core/ascii_case.h"
#include "engine/core/log.h"
#include "engine/core/quoted.h"
#include "engine/core/scene_data.h"

#include <algorithm>

namespace TOOLS {
namespace {

namespace Log = engine::Log;
using engine::Quoted;

// The name a bundle's asset is stored under: its short name, lower-case.
std::string StoredName(const std::string& path) {
    return engine::AsciiLowerCase(engine::AssetShortName(path));
}

// Each platform that has a bundle folder: its name (the folder's and the manifest bundle's) and how
// GetWWWPath reaches the folder: scheme + streaming-assets or persistent-data folder + "/" + name
// + suffix. Any other platform has neither.
struct PlatformFolder {
    engine::RuntimePlatform platform;
    std::string_view name;
    std::string_view scheme;
    bool underPersistentData;
    std::string_view suffix;
};

constexpr PlatformFolder kPlatformFolders[] = {
    {engine::RuntimePlatform::WindowsPlayer, "Windows", "file://", false, ""},
    {engine::RuntimePlatform::WindowsEditor, "Windows", "file://", false, ""},
    {engine::RuntimePlatform::IPhonePlayer, "IPhone", "", true, "/Raw/"},
    {engine::RuntimePlatform::Android, "Android", "jar:file://", true, ""},
    {engine::RuntimePlatform::LinuxPlayer, "Linux", "file://", false, ""},
    {engine::RuntimePlatform::LinuxEditor, "Linux", "file://", false, ""},
};

const PlatformFolder* CurrentPlatformFolder() {
    const engine::RuntimePlatform platform = engine::Application::platform();
    const auto found =
        std::find_if(std::begin(kPlatformFolders), std::end(kPlatformFolders),
                     [platform](const PlatformFolder& folder) { return folder.platform == platform; });
    return found != std::end(kPlatformFolders) ? found : nullptr;
}

void LogNotLoaded(const std::string& abName) {
    Log::Error("The assetboundle named " + Quoted(abName) + " is not loaded!");
}

// Runs the rest of UnloadAssets also when an unload fails on the way.
struct AtScopeExit {
    // Must not be empty or throw: it runs in a destructor, which is noexcept by default, so an
    // exception would end the program. A copy of the struct would run it a second time.
    std::function<void()> action;
    ~AtScopeExit() { action(); }
};

} // namespace

void AssetBoundleManager::Awake() {
    // The lambda holds a Ref and tests it on each call, since the resolver can be called after the
    // manager is gone. Names then go straight to the resource store.
    engine::SceneData::SetAssetResolver(
        [self = engine::Ref<AssetBoundleManager>(this)](std::type_index type, const std::string& name) {
            return self ? self->Resolve(type, name) : engine::ResourceStore::Resolve(type, name);
        });
}

void AssetBoundleManager::OnDestroy() {
    engine::SceneData::SetAssetResolver(&engine::ResourceStore::Resolve);
}

std::shared_ptr<engine::Asset> AssetBoundleManager::Resolve(std::type_index type, const std::string& name) {
    for (const auto& [abName, table] : assetHtCache.Entries()) {
        const auto it = table.find(name);
        if (it == table.end() || !engine::AssetMemory::IsAlive(it->second)) {
            continue;
        }
        const engine::Asset& stored = *it->second;
        if (type == typeid(engine::Asset) || type == typeid(stored)) {
            return it->second;
        }
    }
    for (const auto& [abName, bundle] : assetBoundleCache.Entries()) {
        if (bundle && bundle->isLoaded() && bundle->Contains(name)) {
            if (auto asset = bundle->LoadAsset(name, type)) {
                return asset;
            }
        }
    }
    return engine::ResourceStore::Resolve(type, name);
}

// The action runs only when both files gave a bundle. It does not run if "toolsassets" is already
// recorded, because LoadAssetBoundle then returns without calling its handler.
void AssetBoundleManager::InitToolsAsset(std::function<void()> action) {
    StartRoutine(LoadManifestFile([this, action] {
        LoadAssetBoundle(kToolsAssetsName, [this, action](std::shared_ptr<engine::AssetBundle> ab) {
            // Without the framework's templates nothing can follow; the error is logged already.
            if (!ab) {
                return;
            }
            // Done before the action, so that the action already finds the templates in the table.
            LoadAssets<engine::Template>(kToolsAssetsName, true);
            if (action) {
                action();
            }
        });
    }));
}

engine::Routine AssetBoundleManager::LoadManifestFile(std::function<void()> action) {
    const std::string platform = GetPlatformName();
    auto request =
        engine::FileRequest::GetAssetBundle(engine::Application::streamingAssetsPath() + "/" + platform);
    request->Send();
    co_await request;
    // An unfinished download ends the routine without a log line and without calling the action. A
    // missing bundle below also stops it, but is logged.
    if (request->downloadProgress() < 1.0f) {
        co_return;
    }
    std::shared_ptr<engine::AssetBundle> bundle = request->assetBundle();
    if (!bundle) {
        Log::Error("The AssetBundleManifest named " + platform + " is NULL!");
        co_return;
    }
    abManifest = bundle->LoadAsset<engine::ManifestAsset>(engine::kManifestAssetName);
    if (!abManifest) {
        // The loads go on without dependency lists, but a build that lost its manifest is broken.
        Log::Error("The AssetBundleManifest named " + platform + " holds no asset bundle manifest!");
    }
    if (action) {
        action();
    }
}

// Depends on LoadManifestFile: until that has set abManifest, the answer is nullopt. Its action is
// the earliest point at which a caller can count on the manifest having been looked for.
std::optional<std::vector<std::string>> AssetBoundleManager::GetDependencies(const std::string& abName) {
    if (!abManifest || abName.empty()) {
        Log::Error("The assetboundle named " + abName + " is NULL or EMPTY");
    }
    if (!abManifest) {
        return std::nullopt;
    }
    return abManifest->manifest().AllDependencies(abName);
}

bool AssetBoundleManager::IsUsableBundleName(const std::string& abName) const {
    if (abName.empty()) {
        Log::Error("The name of assetboundle is NULL or EMPTY!");
        return false;
    }
    if (!engine::IsSafeBundleName(abName)) {
        Log::Error("The assetboundle named " + Quoted(abName) +
                   " is not a file name of the streaming-assets folder!");
        return false;
    }
    return true;
}

std::string AssetBoundleManager::BundlePath(const std::string& abName) const {
    // Joins the name unchanged, which is why both folder loads pass it through IsUsableBundleName
    // first.
    return engine::Application::streamingAssetsPath() + "/" + abName;
}

// For a name already recorded, this returns without calling the handler, even when the entry is
// null from a failed load. A caller that may come second has to ask LoadedBundle instead.
void AssetBoundleManager::LoadAssetBoundle(const std::string& abName, LoadABCompleteDelegate handler) {
    if (!IsUsableBundleName(abName) || assetBoundleCache.Contains(abName)) {
        return;
    }
    std::shared_ptr<engine::AssetBundle> bundle = engine::LoadAssetBundleFromFile(BundlePath(abName));
    if (!bundle) {
        Log::Error("The assetboundle named " + abName + " is NULL!");
    }
    // Recorded before the handler runs, so that the handler can take assets out of the bundle by
    // name, as InitToolsAsset does. A null is recorded too, and Contains then stops a second try.
    assetBoundleCache.FindOrAdd(abName, bundle);
    if (handler) {
        handler(bundle);
    }
}

// The name and handler are taken by value because the routine is suspended at co_await and may
// outlive the caller's own arguments.
engine::Routine AssetBoundleManager::LoadAssetBoundleAsync(std::string abName,
                                                           LoadABCompleteDelegate handler) {
    if (!IsUsableBundleName(abName) || assetBoundleCache.Contains(abName)) {
        co_return;
    }
    auto operation = engine::LoadAssetBundleFromFileAsync(BundlePath(abName));
    co_await operation;
    std::shared_ptr<engine::AssetBundle> bundle = operation->assetBundle();
    if (!bundle) {
        Log::Error("The assetboundle named " + abName + " is NULL!");
    }
    // When an overlapping load of the same name finished first, its entry stays and this copy goes:
    // every caller then sees the one bundle that is kept.
    std::shared_ptr<engine::AssetBundle>& kept = assetBoundleCache.FindOrAdd(abName, bundle);
    if (handler) {
        // The handler receives a copy of the pointer. If it loads further bundles, the cache's
        // vector may grow and leave the reference dangling, so kept must not be used after this
        // call.
        handler(kept);
    }
}

// Unlike the folder loads, this does not call the handler with null: a failure ends in a log line
// or, for an unfinished download, in silence.
engine::Routine AssetBoundleManager::LoadAssetBundleWebRequest(std::string url, std::string abName,
                                                               LoadABCompleteDelegate handler) {
    auto request = engine::FileRequest::GetAssetBundle(url);
    request->Send();
    co_await request;
    if (request->downloadProgress() < 1.0f) {
        co_return;
    }
    if (std::shared_ptr<engine::AssetBundle> bundle = request->assetBundle()) {
        if (handler) {
            handler(bundle);
        }
    } else {
        Log::Error("The assetboundle named " + abName + " is NULL! URL = " + Quoted(url));
    }
}

std::shared_ptr<engine::Asset> AssetBoundleManager::LoadAssetOfType(const std::string& abName,
                                                                    const std::string& assetName,
                                                                    bool isCache, std::type_index type) {
    if (abName.empty() || assetName.empty()) {
        Log::Error("AbName or/and AssetName is NULL or EMPTY!");
        return nullptr;
    }
    // Made before the bundle is looked up, so even a failed request leaves an empty table, which
    // HasAssetTable then reports. The reference points into a vector: adding another key to
    // assetHtCache before its last use below could leave it dangling.
    AssetTable& table = assetHtCache.FindOrAdd(abName);
    // Names are compared exactly. After LoadAssets stored "coverform", a request for "CoverForm"
    // misses here, goes to the bundle and, with isCache, is stored under that spelling as well.
    if (const auto stored = table.find(assetName); stored != table.end()) {
        if (engine::AssetMemory::IsAlive(stored->second)) {
            // The type is not compared here. A stored asset of another class is returned as it is,
            // and the cast in LoadAsset<T> turns it into null without asking the bundle.
            return stored->second;
        }
        // Destroyed with its bundle meanwhile: no longer stored.
        table.erase(stored);
    }
    std::shared_ptr<engine::AssetBundle>* bundle = assetBoundleCache.Find(abName);
    // Find gives null for a name never recorded, and a pointer to a null bundle for a failed load.
    // Both count as not loaded.
    if (bundle == nullptr || !*bundle) {
        LogNotLoaded(abName);
        return nullptr;
    }
    std::shared_ptr<engine::Asset> asset = (*bundle)->LoadAsset(assetName, type);
    if (!asset) {
        Log::Error("The asset named " + Quoted(assetName) + " is NULL!");
        return nullptr;
    }
    if (isCache) {
        table[assetName] = asset;
    }
    return asset;
}

std::shared_ptr<engine::Asset> AssetBoundleManager::FindStored(const std::string& assetName) {
    for (const auto& [abName, table] : assetHtCache.Entries()) {
        if (const auto it = table.find(assetName); it != table.end()) {
            // The first table that has the name decides: if its asset was destroyed, the answer is
            // null without an error line, and later tables are not searched.
            return engine::AssetMemory::IsAlive(it->second) ? it->second : nullptr;
        }
    }
    Log::Error("The asset named " + Quoted(assetName) + " is not loaded!");
    return nullptr;
}

std::optional<std::vector<std::shared_ptr<engine::Asset>>>
AssetBoundleManager::LoadAssetsOfType(const std::string& abName, bool isCache, std::type_index type) {
    if (abName.empty()) {
        Log::Error("AbName is NULL or EMPTY!");
        return std::nullopt;
    }
    std::shared_ptr<engine::AssetBundle>* bundle = assetBoundleCache.Find(abName);
    if (bundle == nullptr || !*bundle) {
        LogNotLoaded(abName);
        return std::nullopt;
    }
    // Made even when isCache is false, and UnloadAsset acts only on bundles that have a table.
    AssetTable& table = assetHtCache.FindOrAdd(abName);
    std::vector<std::shared_ptr<engine::Asset>> assets;
    for (const std::string& path : (*bundle)->GetAllAssetNames()) {
        const std::string name = StoredName(path);
        if (name.empty()) {
            continue;
        }
        // Loaded by its full path but stored by short name. If "a/Cover.json" and "b/Cover.json"
        // both load, both are returned, while the table keeps only the later one under "cover".
        if (std::shared_ptr<engine::Asset> asset = (*bundle)->LoadAsset(path, type)) {
            if (isCache) {
                table[name] = asset;
            }
            assets.push_back(std::move(asset));
        }
    }
    return assets;
}

void AssetBoundleManager::UnloadAsset(const std::string& abName, bool unloadAllLoadedObjects) {
    std::shared_ptr<engine::AssetBundle>* bundle = assetBoundleCache.Find(abName);
    AssetTable* table = assetHtCache.Find(abName);
    // A name recorded for a failed load holds no bundle: there is nothing to unload.
    if (bundle == nullptr || table == nullptr || !*bundle) {
        return;
    }
    for (const std::string& path : (*bundle)->GetAllAssetNames()) {
        // Builds the key as LoadAssetsOfType does, so the entries stored there are found. Erasing
        // a name that was never stored does nothing.
        if (const std::string name = StoredName(path); !name.empty()) {
            table->erase(name);
        }
    }
    (*bundle)->Unload(unloadAllLoadedObjects);
}

void AssetBoundleManager::UnloadAssets(const std::vector<std::string>& abNames, bool unloadAllLoadedObjects,
                                       bool unloadUnused) {
    // Declared before the loop so that it runs after it, once the tables have dropped their
    // pointers, which could otherwise keep assets in use.
    const AtScopeExit releaseUnused{[unloadUnused] {
        if (unloadUnused) {
            engine::ResourceStore::UnloadUnusedAssets();
        }
    }};
    for (const std::string& abName : abNames) {
        UnloadAsset(abName, unloadAllLoadedObjects);
    }
}

std::shared_ptr<engine::AssetBundle> AssetBoundleManager::LoadedBundle(const std::string& abName) {
    std::shared_ptr<engine::AssetBundle>* bundle = assetBoundleCache.Find(abName);
    // Null can mean never loaded or failed, and IsBundleRecorded tells the two apart. After
    // UnloadAsset the entry remains, so a non-null result may be a bundle already unloaded.
    return bundle != nullptr ? *bundle : nullptr;
}

std::string AssetBoundleManager::GetPlatformName() {
    const PlatformFolder* folder = CurrentPlatformFolder();
    return folder != nullptr ? std::string(folder->name) : std::string();
}

std::string AssetBoundleManager::GetWWWPath() {
    const PlatformFolder* folder = CurrentPlatformFolder();
    if (folder == nullptr) {
        return "";
    }
    const std::string root = folder->underPersistentData ? engine::Application::persistentDataPath()
                                                         : engine::Application::streamingAssetsPath();
    return std::string(folder->scheme) + root + "/" + std::string(folder->name) + std::string(folder->suffix);
}

} // namespace TOOLS
