#pragma once
// What differs between the hosts the game runs on: the desktop (a process of its own, with worker
// threads, that runs its frames itself) and a browser page (one thread; the browser calls each
// frame). Layers above the engine ask this, never which host they are on. One file per host
// implements it (host_desktop.cpp, host_web.cpp), chosen by the build.

#include "engine/backend/frame_loop.h"

#include <memory>
#include <string>

namespace engine::host {

// Whether work may go to threads of its own. Where it may not, bundle loads, file requests, hints
// and the ad network's reports are done on the main thread, between or within frames.
bool HasWorkerThreads();

// Whether there is a screen to open a window on: on the desktop a display server named by DISPLAY
// or WAYLAND_DISPLAY (without one, the window library would fall back to an invisible driver and
// the game would run for ever); a page always has its canvas.
bool HasDisplay();

// Whether the program gets the system's signals (a closed terminal, a stop request): the desktop
// does; a page ends with its tab.
bool HasSignals();

// Whether the program can end itself: a desktop process can; a page cannot close its tab, so the
// game offers no way to quit there.
bool CanQuit();

// The locale the system asks for, as a POSIX locale name or a language tag ("zh_CN.UTF-8",
// "zh-Hans-CN"): on the desktop the environment's (LC_ALL, then LC_MESSAGES, then LANG, the first
// one set), in a page the browser's first preferred language. Empty when none is known.
std::string PreferredLocale();

// Claims the data folder open as `folderFd` for this copy of the game: false when another copy
// holds it. The desktop locks the folder (flock, held until the descriptor closes); a page has the
// browser's answer, which knows the other tabs of the game (the page asks before main()).
bool ClaimDataFolder(int folderFd);

// After a file of the data folder changed: makes the change last. The desktop's files are on disk
// already (written, flushed and renamed); a page copies its folder, which lives in memory, to the
// browser's lasting storage in the background.
void StoreDataFolder();

// Frames of sound the audio device asks for at a time. The desktop's buffer is small enough that
// a click sounds when the tile is touched, not a tenth of a second later; a page mixes its sound
// on its main thread, a task for each buffer, where fewer and larger ones cost far less (4096
// frames: a still cover's main thread 0.7 % busy, 1.0 % with 2048) and outlast a long frame.
int AudioBufferFrames();

// Renames `from` to `to` unless `to` exists: 0, or the error number (EEXIST when `to` exists).
// Never replaces a file, not even one that another process makes at the same moment.
int RenameWithoutReplacing(const char* from, const char* to);

// A run of the frame loop and what comes after its last frame.
class LoopRun {
public:
    virtual ~LoopRun() = default;
    virtual FrameLoop& Loop() = 0;
    // After the last frame: what the run leaves behind (screenshots, state dumps), and its exit
    // code.
    virtual int Finish() = 0;
};

// Runs `run`'s frames the way this host runs a program. The desktop runs them all here, waiting for
// events while the screen is still, and returns Finish()'s exit code. A browser page runs one
// frame per display frame after this has returned 0 (the run lives on after main() has returned),
// and logs Finish()'s exit code at the end; its last frame stays on the page.
int RunMainLoop(std::unique_ptr<LoopRun> run, const LoopLimits& limits);

} // namespace engine::host
