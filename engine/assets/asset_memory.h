#pragma once
// Loaded assets stay in memory, so that loading one again gives the same object, until
//   - UnloadUnused finds that nothing but this memory holds them any more, or
//   - their bundle is unloaded together with its loaded objects: they are then destroyed.
// A destroyed asset is not freed under its users (they share it), but it counts as missing from
// then on, like a destroyed engine object: IsAlive tests false. Main thread only.

#include "engine/core/asset.h"

#include <cstddef>
#include <memory>

namespace engine::AssetMemory {

void Keep(const std::shared_ptr<Asset>& asset);
// Drops the asset from memory and marks it destroyed.
void Destroy(const std::shared_ptr<Asset>& asset);
// Present and not destroyed.
bool IsAlive(const std::shared_ptr<const Asset>& asset);
// Releases every kept asset that nothing else holds; returns how many.
std::size_t UnloadUnused();
std::size_t KeptCount();
// Forgets everything kept and destroyed: a fresh start for tests.
void Clear();

} // namespace engine::AssetMemory
