#pragma once
// One run of the game: folders and language from the command line, a backend (window or
// headless), the engine's systems, the first scene, the frame loop, and what to write at exit.

#include "app/command_line.h"

namespace app {

// The process exit code: 0 for a good run, 1 when the run failed (a script that failed, no
// window), 2 for a bad folder or script given on the command line.
int Run(const Options& options, const std::string& executablePath);

} // namespace app
