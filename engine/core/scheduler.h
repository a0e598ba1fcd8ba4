#pragma once
// Components' routines and delayed method calls: what a frame resumes or calls after the updates.
// The world owns one and runs it once a frame; it checks nothing about threads itself.

#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine to its first wait; one that waits is resumed by RunRoutines.
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle id);
    void StopRoutines(const Component& owner);
    bool RoutineRunning(RoutineHandle id) const;
    bool HasRoutines() const { return !routines_.empty(); }
    // Resumes each routine whose wait is over; routines started meanwhile wait for the next pass.
    void RunRoutines();

    // Calls `method` of `target` once the game time reaches `time`.
    void Invoke(Component& target, std::string method, double time);
    // Every delayed call of the target when `method` is empty.
    void CancelInvoke(const Component& target, std::string_view method);
    bool IsInvoking(const Component& target, std::string_view method) const;
    // The earliest time a delayed call of a live target is due.
    std::optional<double> NextInvokeTime() const;
    // Calls what is due at `now`, earliest first, in the order asked for at equal times.
    void RunInvokes(double now);

    // Stops every routine and drops every delayed call.
    void Clear();

private:
    struct RoutineEntry {
        RoutineHandle id;
        Component* owner;
        std::shared_ptr<Liveness> ownerLife;
        coro::coroutine_handle<Routine::promise_type> handle;
    };
    struct InvokeEntry {
        Component* target;
        std::shared_ptr<Liveness> targetLife;
        std::string method;
        double time;
        std::uint64_t order;
    };

    std::vector<RoutineEntry> routines_;
    std::vector<InvokeEntry> invokes_;
    RoutineHandle nextRoutine_ = 1;
    std::uint64_t nextInvokeOrder_ = 0;
};

} // namespace engine
