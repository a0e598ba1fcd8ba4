#pragma once
// The one check the fuzz targets make.

#include "fuzz/fuzz_targets.h"

#include <string>

namespace fuzz {

inline void Require(bool condition, const std::string& what) {
    if (!condition) {
        throw Violation(what);
    }
}

} // namespace fuzz
