#pragma once
// Settings assets by class name: the asset at the root of the resource store whose name is the
// settings class's name without its namespace ("AdmobUnitIdSettings").

#include "engine/assets/asset_types.h"
#include "engine/assets/resource_store.h"

#include <memory>
#include <string>

namespace TOOLS {

class CustomAssetUtility {
public:
    CustomAssetUtility() = delete;

    // The settings asset, or null when the store has none; nothing is made here.
    template <engine::SettingsAssetType T> static std::shared_ptr<T> CreateScriptableAsset() {
        return engine::ResourceStore::Load<T>(std::string(engine::ShortTypeName(T::kTypeName)));
    }
};

} // namespace TOOLS
