// A page's data folder lives in memory (Emscripten's file system) and is kept in the browser's
// lasting storage by host_storage_web.js, which loads it before main() and claims it for one tab.

#include "engine/backend/host.h"

#include <emscripten.h>

namespace engine::host {
namespace {

// clang-format off
EM_JS(int, PageOwnsDataFolder, (), {
    return Module.dataFolder ? (Module.dataFolder.owned ? 1 : 0) : 1;
});

EM_JS(void, StorePageDataFolder, (), {
    if (Module.dataFolder) {
        Module.dataFolder.store();
    }
});
// clang-format on

} // namespace

bool ClaimDataFolder(int /*folderFd*/) {
    // One page is one process: its own claim is the browser's lock, taken before main().
    return PageOwnsDataFolder() != 0;
}

void StoreDataFolder() {
    StorePageDataFolder();
}

} // namespace engine::host
