#pragma once
// Loads assets from the resource store by path, keeps them on request, and makes scene copies of
// template resources. A group singleton on "_ManagerGroup". No game code calls it.

#include "engine/assets/resource_store.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_data.h"
#include "framework/core/singleton_group_mb.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace TOOLS {

class ResourcesManager : public SingletonGroupMB<ResourcesManager> {
    ENGINE_COMPONENT(ResourcesManager, "TOOLS.ResourcesManager", engine::Component)
public:
    // The cached resource if the path is cached (null when it is not a T), otherwise the store's,
    // cached when isCache.
    template <class T> std::shared_ptr<T> LoadResource(const std::string& path, bool isCache) {
        if (const auto cached = ht->find(path); cached != ht->end()) {
            return std::dynamic_pointer_cast<T>(cached->second);
        }
        std::shared_ptr<T> resource = engine::ResourceStore::Load<T>(path);
        if (!resource) {
            engine::Log::Error(std::string(kTypeName) +
                               "/GetInstance()/TResource not found,please check it. Path=" + path);
            return nullptr;
        }
        if (isCache) {
            ht->emplace(path, resource);
        }
        return resource;
    }

    // A new copy, at the scene's root, of the template resource at `path`; the cache keeps the
    // template, never a copy.
    engine::GameObject* LoadAsset(const std::string& path, bool isCache);

protected:
    void Awake() override;

private:
    // Made when the component is created, not by its constructor.
    std::optional<std::unordered_map<std::string, std::shared_ptr<engine::Asset>>> ht;
};

} // namespace TOOLS
