#pragma once
// --export-history FILE: the solves kept in the data folder, as CSV, without starting the game.

#include "app/command_line.h"

namespace app {

// The process exit code: 0 when written, 1 when the history could not be read or FILE not
// written, 2 for a bad or missing data folder.
int ExportHistory(const Options& options);

} // namespace app
