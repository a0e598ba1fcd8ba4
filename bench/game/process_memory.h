#pragma once
// The process's resident memory, for the solver benchmarks' memory figures.

#include <fstream>
#include <string>

#include <malloc.h>

// A figure of the process's memory from /proc/self/status ("VmRSS:", "VmHWM:"), in bytes.
inline double StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::stod(line.substr(field.size())) * 1024.0;
        }
    }
    return 0;
}

// Starts the peak resident memory (VmHWM) afresh at the memory resident now, freed memory given
// back first so that the run before leaves none to be used again unseen; false where the kernel does
// not allow it.
inline bool ResetPeakResident() {
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}
