#pragma once
// The one guard around user code. Every call that the engine or the framework makes into code it
// does not own goes through GuardedCall: component hooks, system hooks, event listeners (bound in
// scene data or added by code, click and other pointer handlers included), routines and their
// waits, delayed calls by method name, drawing, tween and animation completion callbacks (the
// simulated ad network's worker catches its listeners' errors on its own thread). Whatever such a call throws
// is logged as one error line naming what was called ("Game.Board.Update: ..."), and the frame goes on with
// the next call: a broken listener or a dead Ref never ends the game.
//
// Not guarded one by one, by design: message handlers and the callback updater's callbacks. Their
// errors pass on to the code that sent the message or ran the queue, as those contracts say; that
// code is itself a guarded hook or listener, so the error is still logged and the game goes on.
//
// Framework users: do not catch-all inside hooks to keep the game alive; the guard does that, and
// names the failing call in the log. Code outside any guard (start-up, the frame loop) that throws
// reaches the last-chance handler of main, which logs and exits with 1.

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace engine {

namespace detail {
void ReportGuardedFailure(std::string_view what, std::string_view error);
} // namespace detail

// A readable name of a C++ type for log lines ("engine::EventSystemImpl").
std::string ReadableTypeName(std::type_index type);

// Runs `call`; false when it threw (the failure is logged). `what` names the call: a string, or a
// callable that makes one, so that hot paths build the name only when something failed.
template <class What, class Call> bool GuardedCall(const What& what, Call&& call) {
    auto describe = [&]() -> std::string {
        if constexpr (std::is_invocable_v<const What&>) {
            return std::string(what());
        } else {
            return std::string(what);
        }
    };
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        detail::ReportGuardedFailure(describe(), error.what());
    } catch (...) {
        detail::ReportGuardedFailure(describe(), "an exception that is not a std::exception");
    }
    return false;
}

} // namespace engine
