// The libFuzzer entry of one target; the build compiles it once per target, naming the target in
// SLIDEPUZZLE_FUZZ_TARGET.

#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SLIDEPUZZLE_FUZZ_TARGET(fuzz::Bytes(data, size));
    return 0;
}
