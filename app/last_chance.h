#pragma once
// The last chance for an error that no guard caught (engine/core/guarded_call.h guards every call
// into user code; start-up, the frame loop and the exit are outside): it is logged in one line and
// the process exits with 1, instead of the runtime's abort.

#include <functional>

namespace app {

// Runs `run` and returns its exit code; 1 when it throws.
int RunWithLastChance(const std::function<int()>& run);

// From now on an exception that ends the process elsewhere (on another thread, or out of a
// noexcept function) is logged and the process exits with 1.
void InstallLastChanceHandler();

} // namespace app
