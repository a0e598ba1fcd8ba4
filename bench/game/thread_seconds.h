#pragma once
// The processor time of the calling thread, for the solver benchmarks: what a search costs on one
// core, whatever else the machine runs meanwhile (a loaded machine stretches wall-clock times by
// however long it is away).

#include <time.h>

inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
