#pragma once
// Uniformly random solvable positions, from a generator of the game's own: the daily deal must come
// out the same in every copy and every build of the game, and the standard library's engines are
// the same everywhere but its distributions are not.

#include "game/rules/board.h"

#include <cstdint>

namespace Game {

// SplitMix64, which spreads a seed over the generator's state.
std::uint64_t SplitMix64(std::uint64_t& state);

// xoshiro256**: 64-bit values, a period of 2^256 - 1, the state filled from the seed by SplitMix64.
class DealRandom {
public:
    explicit DealRandom(std::uint64_t seed);

    std::uint64_t Next();
    // A value in [0, bound), every one equally likely (values of the top, incomplete range of
    // 2^64 are drawn again); bound must be above 0.
    std::uint64_t Below(std::uint64_t bound);

private:
    std::uint64_t state_[4];
};

// A position of the rank, every solvable one equally likely: the cells are shuffled by Fisher and
// Yates, and an unsolvable result gets its first two tiles swapped. Swapping two tiles turns every
// unsolvable position into a solvable one and back, one to one, so each solvable position comes
// from exactly two of the equally likely shuffles.
Board RandomSolvablePosition(int rank, DealRandom& random);

// A seed for a deal nobody can foretell (random-state deals), from the system's random source.
std::uint64_t UnforeseeableSeed();

} // namespace Game
