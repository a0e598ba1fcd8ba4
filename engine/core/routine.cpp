/*
 * Manages ownership of coroutine frames and answers the waits' questions about frame, time and
 * running routines from World.
 */
#include "engine/core/routine.h"

#include "engine/core/world.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The old frame must be destroyed first, or overwriting the handle would leak it.
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.handle_;
        // Emptied so that only one Routine destroys the frame.
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

namespace detail {
std::uint64_t CurrentFrame() {
    return World::Get().frameCount();
}
double CurrentTime() {
    return World::Get().timeAsDouble();
}
bool RoutineFinished(RoutineHandle handle) {
    return !World::Get().RoutineRunning(handle);
}
} // namespace detail

} // namespace engine
