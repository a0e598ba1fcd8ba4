#include "app/last_chance.h"

#include "engine/core/log.h"

#include <cstdlib>
#include <exception>
#include <string>

namespace app {
namespace {

void Report(const std::exception_ptr& error) {
    std::string what = "an exception that is not a std::exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    engine::Log::Error("slidepuzzle stopped on an error nothing caught: " + what);
}

} // namespace

int RunWithLastChance(const std::function<int()>& run) {
    try {
        return run();
    } catch (...) {
        Report(std::current_exception());
        return 1;
    }
}

void InstallLastChanceHandler() {
    std::set_terminate([] {
        if (const std::exception_ptr error = std::current_exception()) {
            Report(error);
        } else {
            engine::Log::Error("slidepuzzle stopped: the C++ runtime was told to terminate");
        }
        // Not exit(): other threads still run, and the destructors of static objects would race them.
        std::_Exit(1);
    });
}

} // namespace app
