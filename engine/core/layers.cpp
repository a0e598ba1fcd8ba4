/*
 * Keeps one process-wide table of 32 layer names, where the index is the layer number and an empty
 * string marks a slot without a name. Lookups, definitions and masks all go through this table,
 * and its mutex guards each access.
 */
#include "engine/core/layers.h"

#include <array>
#include <mutex>

namespace engine::Layers {
namespace {

struct Table {
    std::mutex mutex;
    std::array<std::string, 32> names{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
};

Table& Get() {
    static Table table;
    return table;
}

} // namespace

int NameToLayer(std::string_view name) {
    Table& table = Get();
    std::lock_guard lock(table.mutex);
    for (std::size_t i = 0; i < table.names.size(); ++i) {
        // Unnamed slots are skipped, so looking up an empty name gives -1 and not slot 3.
        if (!table.names[i].empty() && table.names[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string LayerToName(int layer) {
    Table& table = Get();
    std::lock_guard lock(table.mutex);
    if (layer < 0 || layer >= static_cast<int>(table.names.size())) {
        return {};
    }
    return table.names[static_cast<std::size_t>(layer)];
}

int Define(std::string_view name) {
    // Looked up before the lock below is taken, because NameToLayer locks the same mutex and
    // std::mutex is not recursive.
    if (int existing = NameToLayer(name); existing >= 0) {
        return existing;
    }
    Table& table = Get();
    std::lock_guard lock(table.mutex);
    for (std::size_t i = 8; i < table.names.size(); ++i) {
        if (table.names[i].empty()) {
            table.names[i] = std::string(name);
            return static_cast<int>(i);
        }
    }
    return -1;
}

int GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        // Undefined names add no bit. "Water" and "UI" give 16 | 32 = 48.
        if (int layer = NameToLayer(name); layer >= 0) {
            mask |= 1 << layer;
        }
    }
    return mask;
}

} // namespace engine::Layers
