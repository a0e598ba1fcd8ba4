#pragma once
// Resumable routines as C++20 coroutines. A routine is started by a component
// (`StartRoutine(Load())`), runs at once up to its first wait, and is resumed by the frame loop
// after the frame's updates once its wait is over:
//
//     engine::Routine GameManager::Load() {
//         co_await engine::NextFrame{};
//         co_await engine::Seconds{0.5f};
//         co_await engine::WaitUntil{[this] { return ready; }};
//     }
//
// A routine stops with its owner (destroyed or deactivated); its frame is destroyed then.

#include "engine/core/coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Routine {
public:
    struct promise_type {
        std::function<bool()> ready; // the current wait; empty while running
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to its new owner.
    coro::coroutine_handle<promise_type> Release() {
        auto handle = handle_;
        handle_ = {};
        return handle;
    }

private:
    explicit Routine(coro::coroutine_handle<promise_type> handle) : handle_(handle) {}
    coro::coroutine_handle<promise_type> handle_;
};

using RoutineHandle = std::uint64_t;

namespace detail {
template <class Predicate> struct WaitAwaiter {
    Predicate predicate;
    bool await_ready() const { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> handle) {
        handle.promise().ready = std::move(predicate);
    }
    void await_resume() const {}
};
std::uint64_t CurrentFrame();
double CurrentTime();
bool RoutineFinished(RoutineHandle handle);
} // namespace detail

// Resumes in the next frame.
struct NextFrame {
    auto operator co_await() const {
        auto frame = detail::CurrentFrame();
        return detail::WaitAwaiter<std::function<bool()>>{[frame] { return detail::CurrentFrame() > frame; }};
    }
};

// Resumes in the first frame at least `seconds` of game time later.
struct Seconds {
    float seconds = 0.0f;
    auto operator co_await() const {
        // The tolerance absorbs rounding in the sum of frame deltas.
        double until = detail::CurrentTime() + seconds - 1e-6;
        return detail::WaitAwaiter<std::function<bool()>>{[until] { return detail::CurrentTime() >= until; }};
    }
};

// Resumes in the first frame in which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    auto operator co_await() const { return detail::WaitAwaiter<std::function<bool()>>{condition}; }
};

// Anything with isDone() — asynchronous loads, file requests.
template <class Operation>
requires requires(const Operation& op) {
    { op.IsDone() } -> std::convertible_to<bool>;
}
auto operator co_await(const std::shared_ptr<Operation>& operation) {
    return detail::WaitAwaiter<std::function<bool()>>{[operation] { return operation->IsDone(); }};
}

// Waits for another routine (started with StartRoutine) to finish.
struct RoutineDone {
    RoutineHandle handle = 0;
    auto operator co_await() const {
        RoutineHandle h = handle;
        return detail::WaitAwaiter<std::function<bool()>>{[h] { return detail::RoutineFinished(h); }};
    }
};

} // namespace engine
