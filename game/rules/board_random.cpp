#include "game/rules/board_random.h"

#include <limits>

namespace Game {

namespace {
constexpr std::int32_t kBig = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kSeed = 161803398;

// The generator relies on two's-complement wrap-around, which signed arithmetic does not give.
constexpr std::int32_t WrappingSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
} // namespace

SubtractiveRandom::SubtractiveRandom(std::int32_t seed) {
    // The most negative seed has no positive counterpart; it is taken as the largest one.
    const std::int32_t subtraction =
        seed == std::numeric_limits<std::int32_t>::min() ? kBig : (seed < 0 ? -seed : seed);
    std::int32_t mj = WrappingSub(kSeed, subtraction);
    seedArray_[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        const int ii = (21 * i) % 55;
        seedArray_[static_cast<std::size_t>(ii)] = mk;
        mk = WrappingSub(mj, mk);
        if (mk < 0) {
            mk += kBig;
        }
        mj = seedArray_[static_cast<std::size_t>(ii)];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            std::int32_t& value = seedArray_[static_cast<std::size_t>(i)];
            value = WrappingSub(value, seedArray_[static_cast<std::size_t>(1 + (i + 30) % 55)]);
            if (value < 0) {
                value += kBig;
            }
        }
    }
}

std::int32_t SubtractiveRandom::InternalSample() {
    if (++next_ >= 56) {
        next_ = 1;
    }
    if (++nextP_ >= 56) {
        nextP_ = 1;
    }
    std::int32_t result = WrappingSub(seedArray_[static_cast<std::size_t>(next_)],
                                      seedArray_[static_cast<std::size_t>(nextP_)]);
    if (result == kBig) {
        --result;
    }
    if (result < 0) {
        result += kBig;
    }
    seedArray_[static_cast<std::size_t>(next_)] = result;
    return result;
}

std::int32_t SubtractiveRandom::Next() {
    return InternalSample();
}

double SubtractiveRandom::NextDouble() {
    return InternalSample() * (1.0 / kBig);
}

double SubtractiveRandom::LargeRangeSample() {
    // Spreads two samples over the doubled range: the sign from the second one.
    double result = InternalSample();
    if (InternalSample() % 2 == 0) {
        result = -result;
    }
    return (result + (kBig - 1)) / (2.0 * kBig - 1);
}

std::int32_t SubtractiveRandom::Next(std::int32_t minValue, std::int32_t maxValue) {
    const std::int64_t range = static_cast<std::int64_t>(maxValue) - minValue;
    if (range < 0) {
        return minValue;
    }
    const double sample = range <= kBig ? NextDouble() : LargeRangeSample();
    return static_cast<std::int32_t>(static_cast<std::int64_t>(sample * static_cast<double>(range)) +
                                     minValue);
}

} // namespace Game
