#pragma once
// The seeded pseudo-random generator the shuffle uses: Knuth's subtractive generator (55 lagged
// terms, seeded from one 32-bit integer), in one fixed form, so that a seed always yields the same
// sequence and a shuffle can be replayed from its seed.

#include <array>
#include <cstdint>

namespace Game {

class SubtractiveRandom {
public:
    explicit SubtractiveRandom(std::int32_t seed);

    // A value in [0, 2^31 - 1).
    std::int32_t Next();
    // A value in [minValue, maxValue); minValue when maxValue <= minValue.
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);
    // A value in [0, 1).
    double NextDouble();

private:
    std::int32_t InternalSample();
    double LargeRangeSample();

    std::array<std::int32_t, 56> seedArray_{};
    int next_ = 0;
    int nextP_ = 21;
};

} // namespace Game
