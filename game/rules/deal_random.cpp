#include "game/rules/deal_random.h"

#include "game/rules/solver.h"

#include <random>
#include <utility>
#include <vector>

namespace Game {

namespace {

constexpr std::uint64_t RotateLeft(std::uint64_t value, int bits) {
    return (value << bits) | (value >> (64 - bits));
}

} // namespace

std::uint64_t SplitMix64(std::uint64_t& state) {
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

DealRandom::DealRandom(std::uint64_t seed) {
    for (std::uint64_t& word : state_) {
        word = SplitMix64(seed);
    }
}

std::uint64_t DealRandom::Next() {
    const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

std::uint64_t DealRandom::Below(std::uint64_t bound) {
    // 2^64 mod bound values at the bottom would come up once more than the others.
    const std::uint64_t unfair = (0 - bound) % bound;
    std::uint64_t value = Next();
    while (value < unfair) {
        value = Next();
    }
    return value % bound;
}

Board RandomSolvablePosition(int rank, DealRandom& random) {
    const Board solved = Board::Solved(rank);
    std::vector<int> cells = solved.Cells();
    for (std::size_t i = cells.size() - 1; i > 0; --i) {
        std::swap(cells[i], cells[static_cast<std::size_t>(random.Below(i + 1))]);
    }
    if (!IsSolvable(*Board::FromCells(solved.Rank(), cells))) {
        std::size_t first = cells[0] == 0 ? 1 : 0;
        std::size_t second = cells[first + 1] == 0 ? first + 2 : first + 1;
        std::swap(cells[first], cells[second]);
    }
    return *Board::FromCells(solved.Rank(), std::move(cells));
}

std::uint64_t UnforeseeableSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

} // namespace Game
