#pragma once
// The built-in resource store: assets shipped in the Resources folder (Application::resourcesPath)
// and loaded at once by their path without extension, e.g. "AdmobUnitIdSettings" or
// "forms/CoverForm". The type asked for picks the file:
//
//   Template .json    Sprite .png    AudioClipAsset .wav, .ogg    TextAsset .txt, .json
//   Asset (any) the first of .json (as a template), .png, .wav, .ogg, .txt
//   a settings asset (ScriptableObject) .json, read into its fields
//
// A loaded asset stays in memory (asset_memory.h): loading the file again as the same class gives
// the same object, whichever type asked for it. A missing resource is null without a message; a path that
// leaves the store or a file that does not read is null after a warning. Main thread only.

#include "engine/assets/asset_types.h"
#include "engine/core/asset.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

// A file suffix of the store, the kind of asset such a file holds and the class made of it.
struct ResourceFileKind {
    std::string_view suffix;
    BundleAssetType type;
    std::type_index made;
};

class ResourceStore {
public:
    ResourceStore() = delete;

    static std::shared_ptr<Asset> Load(std::string_view path, std::type_index type);
    template <class T> static std::shared_ptr<T> Load(std::string_view path) {
        if constexpr (SettingsAssetType<T>) {
            const ResourceFileKind settingsFile{
                .suffix = ".json", .type = BundleAssetType::Template, .made = typeid(T)};
            return std::static_pointer_cast<T>(
                LoadFile(path, std::span<const ResourceFileKind>(&settingsFile, 1),
                         [](const std::string&, BundleAssetType,
                            std::vector<std::uint8_t> bytes) -> Result<std::shared_ptr<Asset>> {
                             Result<std::shared_ptr<T>> settings = MakeSettingsAsset<T>(bytes);
                             if (!settings) {
                                 return Fail(settings.Error());
                             }
                             return *std::move(settings);
                         }));
        } else {
            return std::dynamic_pointer_cast<T>(Load(path, typeid(T)));
        }
    }

    // For scene and template data that names an asset (SceneData::SetAssetResolver).
    static std::shared_ptr<Asset> Resolve(std::type_index type, const std::string& name) {
        return Load(name, type);
    }

    // Releases every loaded asset that nothing uses any more; returns how many.
    static std::size_t UnloadUnusedAssets();

private:
    using Maker = std::function<Result<std::shared_ptr<Asset>>(const std::string& name, BundleAssetType type,
                                                               std::vector<std::uint8_t> bytes)>;

    // Tries `path` with each suffix in turn and makes the asset from the first file that exists.
    static std::shared_ptr<Asset> LoadFile(std::string_view path, std::span<const ResourceFileKind> kinds,
                                           const Maker& make);
};

} // namespace engine
