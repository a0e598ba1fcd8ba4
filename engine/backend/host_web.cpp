#include "engine/backend/host.h"

#include "engine/backend/page_frames.h"
#include "engine/backend/page_visibility_web.h"
#include "engine/backend/rename_by_claiming.h"

#include <utility>

namespace engine::host {

bool HasWorkerThreads() {
    return false;
}

bool HasDisplay() {
    return true;
}

bool HasSignals() {
    return false;
}

int AudioBufferFrames() {
    return 4096;
}

int RenameWithoutReplacing(const char* from, const char* to) {
    return RenameByClaimingTheName(from, to);
}

int RunMainLoop(std::unique_ptr<LoopRun> run, const LoopLimits& limits) {
    RunFramesInPage(std::move(run), limits);
    WatchPageVisibility();
    return 0;
}

} // namespace engine::host
