#include "framework/assets/resources_manager.h"

namespace TOOLS {

void ResourcesManager::Awake() {
    ht.emplace();
}

engine::GameObject* ResourcesManager::LoadAsset(const std::string& path, bool isCache) {
    std::shared_ptr<engine::Template> original = LoadResource<engine::Template>(path, isCache);
    if (!original) {
        engine::Log::Error(std::string(kTypeName) +
                           "/LoadAsset()/clone asset fail,please check it. Path=" + path);
        return nullptr;
    }
    return &engine::Instantiate(*original);
}

} // namespace TOOLS
