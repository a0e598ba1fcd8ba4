#include "engine/assets/asset_bundle.h"

#include "engine/assets/asset_memory.h"
#include "engine/assets/asset_types.h"
#include "engine/core/ascii_case.h"
#include "engine/core/log.h"

#include <algorithm>

namespace engine {

AssetBundle::AssetBundle(BundleArchive archive)
    : name_(archive.Name()), archive_(std::move(archive)), loaded_(archive_->Assets().size()) {
    for (const BundleAsset& asset : archive_->Assets()) {
        if (!asset.shortName.empty()) {
            byLowerCaseName_.emplace(AsciiLowerCase(asset.shortName), &asset);
        }
    }
}

const BundleAsset* AssetBundle::Find(std::string_view name) const {
    if (!archive_) {
        return nullptr;
    }
    if (const BundleAsset* asset = archive_->FindByShortName(name)) {
        return asset;
    }
    if (const BundleAsset* asset = archive_->Find(name)) {
        return asset;
    }
    const auto folded = byLowerCaseName_.find(AsciiLowerCase(name));
    return folded != byLowerCaseName_.end() ? folded->second : nullptr;
}

bool AssetBundle::Contains(std::string_view name) const {
    return Find(name) != nullptr;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view name, std::type_index type) {
    if (!archive_) {
        Log::Warning("asset bundle \"" + name_ + "\" is unloaded: \"" + std::string(name) +
                     "\" cannot be loaded");
        return nullptr;
    }
    const BundleAsset* entry = Find(name);
    if (entry == nullptr || !AssetTypeMatches(type, entry->type)) {
        return nullptr;
    }
    std::weak_ptr<Asset>& slot = loaded_[static_cast<std::size_t>(entry - archive_->Assets().data())];
    if (std::shared_ptr<Asset> existing = slot.lock(); AssetMemory::IsAlive(existing)) {
        return existing;
    }
    Result<std::vector<std::uint8_t>> bytes = archive_->Read(*entry);
    Result<std::shared_ptr<Asset>> made =
        bytes ? MakeAsset(entry->shortName, entry->type, *std::move(bytes), entry->spriteSheet)
              : Fail(bytes.Error());
    if (!made) {
        Log::Warning("asset \"" + entry->path + "\" of bundle \"" + name_ +
                     "\" cannot be read: " + made.Error());
        return nullptr;
    }
    std::shared_ptr<Asset> asset = *std::move(made);
    AssetMemory::Keep(asset);
    slot = asset;
    return asset;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    return archive_ ? archive_->AssetPaths() : std::vector<std::string>{};
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (unloadAllLoadedObjects) {
        for (const std::weak_ptr<Asset>& slot : loaded_) {
            // Empty or expired slots lock to null, which Destroy ignores.
            AssetMemory::Destroy(slot.lock());
        }
    }
    loaded_.clear();
    byLowerCaseName_.clear();
    archive_.reset();
}

} // namespace engine
