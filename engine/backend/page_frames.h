#pragma once
// A browser page's frames (engine/backend/page_frames_web.cpp): the browser calls the frame loop's
// step once per display frame, and while the loop is still (FrameLoop::NextWait) the page asks for
// no frames at all. Input, a change of the page's size and a wake of the main loop (an event in
// SDL's queue) start the frames again, and so does the time of a frame asked for. Sound goes on
// meanwhile: the browser's audio callback mixes it, not the frames.

#include "engine/backend/host.h"

#include <memory>

namespace engine::host {

// Starts the run and returns; the frames are the browser's from then on. At the run's end its last
// frame stays on the page and Finish()'s exit code goes to the console.
void RunFramesInPage(std::unique_ptr<LoopRun> run, const LoopLimits& limits);

// Ends a wait of the page's frames now: for news the page's own listeners give the game outside
// SDL's queue (the page hidden or shown).
void ResumePageFrames();

} // namespace engine::host
