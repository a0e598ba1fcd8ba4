#include "engine/backend/host.h"

#include "engine/backend/page_visibility_web.h"
#include "engine/backend/rename_by_claiming.h"
#include "engine/core/world.h"

#include <emscripten.h>

#include <cstdio>

namespace engine::host {
namespace {

// Called by the browser once per display frame, with the run it was given.
void RunOneFrame(void* data) {
    auto* run = static_cast<LoopRun*>(data);
    if (run->Loop().Frame()) {
        return;
    }
    emscripten_cancel_main_loop();
    const int code = run->Finish();
    // A page cannot close as a process does at its end, and SDL empties the canvas when its window
    // goes: the run's window stays, showing its last frame, while the world stops (its sounds with
    // it). The run is not deleted.
    World::Get().Reset();
    // What a process would leave as its exit status, for whoever watches the page's console.
    std::printf("slidepuzzle: exit code %d\n", code);
}

} // namespace

bool HasWorkerThreads() {
    return false;
}

bool HasDisplay() {
    return true;
}

bool HasSignals() {
    return false;
}

int RenameWithoutReplacing(const char* from, const char* to) {
    return RenameByClaimingTheName(from, to);
}

int RunMainLoop(std::unique_ptr<LoopRun> run, const LoopLimits& limits) {
    run->Loop().Start(limits);
    WatchPageVisibility();
    // Frames per display frame (0), and main() returns at once: the run is the browser's now.
    emscripten_set_main_loop_arg(&RunOneFrame, run.release(), 0, false);
    return 0;
}

} // namespace engine::host
