#include "engine/backend/host.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>

#include <cerrno>
#include <cstdlib>

namespace engine::host {

bool HasWorkerThreads() {
    return true;
}

bool HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

bool HasSignals() {
    return true;
}

bool CanQuit() {
    return true;
}

std::string PreferredLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

bool ClaimDataFolder(int folderFd) {
    return ::flock(folderFd, LOCK_EX | LOCK_NB) == 0;
}

void StoreDataFolder() {
}

int AudioBufferFrames() {
    return 1024;
}

int RenameWithoutReplacing(const char* from, const char* to) {
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0 ? 0 : errno;
}

int RunMainLoop(std::unique_ptr<LoopRun> run, const LoopLimits& limits) {
    run->Loop().Run(limits);
    return run->Finish();
}

} // namespace engine::host
