#include "engine/assets/asset_memory.h"

#include <set>
#include <unordered_set>

namespace engine::AssetMemory {
namespace {

struct Memory {
    std::unordered_set<std::shared_ptr<Asset>> kept;
    // Weak handles compare by their control block, which they keep alive: a later asset at the
    // same address is never taken for a destroyed one.
    std::set<std::weak_ptr<const Asset>, std::owner_less<>> destroyed;
};

Memory& TheMemory() {
    static Memory memory;
    return memory;
}

} // namespace

void Keep(const std::shared_ptr<Asset>& asset) {
    if (asset) {
        TheMemory().kept.insert(asset);
    }
}

void Destroy(const std::shared_ptr<Asset>& asset) {
    if (!asset) {
        return;
    }
    TheMemory().kept.erase(asset);
    TheMemory().destroyed.insert(std::weak_ptr<const Asset>(asset));
}

bool IsAlive(const std::shared_ptr<const Asset>& asset) {
    return asset != nullptr && !TheMemory().destroyed.contains(std::weak_ptr<const Asset>(asset));
}

std::size_t UnloadUnused() {
    Memory& memory = TheMemory();
    // Releasing one asset may leave another unused (a settings asset that names a clip, say).
    std::size_t released = 0;
    while (const std::size_t round = std::erase_if(
               memory.kept, [](const std::shared_ptr<Asset>& asset) { return asset.use_count() == 1; })) {
        released += round;
    }
    std::erase_if(memory.destroyed, [](const std::weak_ptr<const Asset>& asset) { return asset.expired(); });
    return released;
}

std::size_t KeptCount() {
    return TheMemory().kept.size();
}

void Clear() {
    TheMemory() = Memory{};
}

} // namespace engine::AssetMemory
