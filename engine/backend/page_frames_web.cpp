#include "engine/backend/page_frames.h"

#include "engine/core/world.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <utility>

namespace engine::host {
namespace {

// A wait shorter than this goes on with the display frames: the next one comes about as soon.
constexpr std::chrono::milliseconds kShortestPause{25};

// The one run of the page. It lives as long as the page: the browser calls back into it.
struct PageRun {
    std::unique_ptr<LoopRun> run;
    // The browser's frames are stopped for this wait.
    std::optional<FrameLoop::Wait> paused;
    // The timer that ends a wait for a frame asked for; 0 without one.
    long timer = 0;
};

PageRun& ThePage() {
    static PageRun page;
    return page;
}

void ResumeAtTheFrameAskedFor(void*) {
    ThePage().timer = 0;
    ResumePageFrames();
}

// SDL's event handlers are the page's own listeners, and still run while its frames are stopped:
// every event SDL queues (input, the window's changes, WakeMainLoop's) ends the wait.
int ResumeOnEvent(void*, SDL_Event*) {
    ResumePageFrames();
    return 0;
}

// A page of another size (the window follows its canvas in the frames) sends SDL nothing.
EM_BOOL ResumeOnResize(int, const EmscriptenUiEvent*, void*) {
    ResumePageFrames();
    return EM_FALSE;
}

// Stops the browser's frames while the loop is still, unless SDL holds an event the frame did not
// take (a wake from within the frame).
void PauseWhileStill(FrameLoop& loop) {
    const std::optional<FrameLoop::Wait> wait = loop.NextWait();
    if (!wait || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
        return;
    }
    PageRun& page = ThePage();
    if (wait->due) {
        const auto left = *wait->due - std::chrono::steady_clock::now();
        if (left < kShortestPause) {
            return;
        }
        page.timer = emscripten_set_timeout(&ResumeAtTheFrameAskedFor,
                                            std::chrono::duration<double, std::milli>(left).count(), nullptr);
    }
    page.paused = wait;
    emscripten_pause_main_loop();
}

void End(PageRun& page) {
    emscripten_cancel_main_loop();
    SDL_DelEventWatch(&ResumeOnEvent, nullptr);
    const int code = page.run->Finish();
    // A page cannot close as a process does at its end, and SDL empties the canvas when its window
    // goes: the run's window stays, showing its last frame, while the world stops (its sounds with
    // it). The run is not deleted.
    World::Get().Reset();
    // What a process would leave as its exit status, for whoever watches the page's console.
    std::printf("slidepuzzle: exit code %d\n", code);
}

// Called by the browser once per display frame while the frames go.
void RunOneFrame(void*) {
    PageRun& page = ThePage();
    if (!page.run->Loop().Frame()) {
        End(page);
        return;
    }
    PauseWhileStill(page.run->Loop());
}

} // namespace

void ResumePageFrames() {
    PageRun& page = ThePage();
    if (!page.paused) {
        return;
    }
    if (page.timer != 0) {
        emscripten_clear_timeout(page.timer);
        page.timer = 0;
    }
    page.run->Loop().Waited(*page.paused);
    page.paused.reset();
    emscripten_resume_main_loop();
}

void RunFramesInPage(std::unique_ptr<LoopRun> run, const LoopLimits& limits) {
    PageRun& page = ThePage();
    page.run = std::move(run);
    page.run->Loop().Start(limits);
    SDL_AddEventWatch(&ResumeOnEvent, nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, &ResumeOnResize);
    // Frames per display frame (0), and the caller returns at once: the run is the browser's now.
    emscripten_set_main_loop_arg(&RunOneFrame, nullptr, 0, false);
}

} // namespace engine::host
