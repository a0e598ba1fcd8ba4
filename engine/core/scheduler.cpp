#include "engine/core/scheduler.h"

#include "engine/core/component.h"
#include "engine/core/guarded_call.h"

#include <algorithm>

namespace engine {

namespace {

// What a routine threw, logged as any other failure of user code.
void ReportRoutineError(const Component& owner, const std::exception_ptr& error) {
    GuardedCall([&] { return owner.GetType().fullName + " routine"; },
                [&] { std::rethrow_exception(error); });
}

} // namespace

RoutineHandle Scheduler::StartRoutine(Component& owner, Routine routine) {
    auto handle = routine.Release();
    if (!handle) {
        return 0;
    }
    const RoutineHandle id = nextRoutine_++;
    handle.resume();
    if (handle.promise().error) {
        ReportRoutineError(owner, handle.promise().error);
        handle.destroy();
        return id;
    }
    if (handle.done()) {
        handle.destroy();
        return id;
    }
    routines_.push_back({id, &owner, owner.LivenessBlock(), handle});
    return id;
}

void Scheduler::StopRoutine(RoutineHandle id) {
    auto it =
        std::find_if(routines_.begin(), routines_.end(), [&](const RoutineEntry& e) { return e.id == id; });
    if (it != routines_.end() && it->handle) {
        it->handle.destroy();
        it->handle = {};
    }
}

void Scheduler::StopRoutines(const Component& owner) {
    for (RoutineEntry& entry : routines_) {
        if (entry.owner == &owner && entry.handle) {
            entry.handle.destroy();
            entry.handle = {};
        }
    }
}

bool Scheduler::RoutineRunning(RoutineHandle id) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const RoutineEntry& e) { return e.id == id && e.handle; });
}

void Scheduler::RunRoutines() {
    // Routines started while this pass runs wait for the next frame. User code below may start
    // routines, which grows the vector: entries are found again by index after each call.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!routines_[i].handle) {
            continue;
        }
        if (!routines_[i].ownerLife->alive) {
            routines_[i].handle.destroy();
            routines_[i].handle = {};
            continue;
        }
        auto handle = routines_[i].handle;
        Component* owner = routines_[i].owner;
        auto& promise = handle.promise();
        if (promise.ready) {
            bool ready = false;
            // A wait that throws would throw again every frame: it ends its routine.
            const bool asked = GuardedCall([&] { return owner->GetType().fullName + " routine wait"; },
                                           [&] { ready = promise.ready(); });
            if (!routines_[i].handle) {
                continue; // stopped by its own wait
            }
            if (!asked) {
                handle.destroy();
                routines_[i].handle = {};
                continue;
            }
            if (!ready) {
                continue;
            }
        }
        promise.ready = nullptr;
        handle.resume();
        if (!routines_[i].handle) {
            continue; // stopped itself
        }
        if (handle.promise().error) {
            ReportRoutineError(*owner, handle.promise().error);
            handle.destroy();
            routines_[i].handle = {};
        } else if (handle.done()) {
            handle.destroy();
            routines_[i].handle = {};
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& e) { return !e.handle; });
}

void Scheduler::Invoke(Component& target, std::string method, double time) {
    invokes_.push_back({&target, target.LivenessBlock(), std::move(method), time, nextInvokeOrder_++});
}

void Scheduler::CancelInvoke(const Component& target, std::string_view method) {
    std::erase_if(invokes_, [&](const InvokeEntry& e) {
        return e.target == &target && (method.empty() || e.method == method);
    });
}

bool Scheduler::IsInvoking(const Component& target, std::string_view method) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return e.target == &target && e.targetLife->alive && (method.empty() || e.method == method);
    });
}

void Scheduler::RunInvokes(double now) {
    std::vector<InvokeEntry> due;
    std::erase_if(invokes_, [&](InvokeEntry& e) {
        if (!e.targetLife->alive) {
            return true;
        }
        if (e.time <= now + 1e-6) { // tolerance for float delays against summed frame deltas
            due.push_back(std::move(e));
            return true;
        }
        return false;
    });
    std::sort(due.begin(), due.end(), [](const InvokeEntry& a, const InvokeEntry& b) {
        return a.time != b.time ? a.time < b.time : a.order < b.order;
    });
    for (InvokeEntry& entry : due) {
        if (entry.targetLife->alive) {
            entry.target->CallMethod(entry.method);
        }
    }
}

std::optional<double> Scheduler::NextInvokeTime() const {
    std::optional<double> earliest;
    for (const InvokeEntry& entry : invokes_) {
        if (entry.targetLife->alive && (!earliest || entry.time < *earliest)) {
            earliest = entry.time;
        }
    }
    return earliest;
}

void Scheduler::Clear() {
    for (RoutineEntry& entry : routines_) {
        if (entry.handle) { // routines of destroyed owners were stopped already
            entry.handle.destroy();
        }
    }
    routines_.clear();
    invokes_.clear();
}

} // namespace engine
