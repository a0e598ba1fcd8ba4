#include "engine/core/guarded_call.h"

#include "engine/core/log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

void detail::ReportGuardedFailure(std::string_view what, std::string_view error) {
    std::string line(what);
    line += ": ";
    line += error;
    Log::Error(line);
}

std::string ReadableTypeName(std::type_index type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

} // namespace engine
