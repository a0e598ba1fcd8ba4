#pragma once
// Wakes the frame loop while it waits for events with nothing to do. Code that hands work to the
// main thread from another thread (a finished load, a callback queued for the next frame, a quit
// request) calls WakeMainLoop; the backend in use says how to wake it (an event in its queue). A
// wake that comes while the loop is busy makes its next wait return at once, so none is lost.

#include <functional>

namespace engine {

// Any thread. Does nothing while no waker is set (headless runs never wait).
void WakeMainLoop();
// Main thread; an empty function removes the waker.
void SetMainLoopWaker(std::function<void()> waker);

} // namespace engine
