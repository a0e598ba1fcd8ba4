#include "game/rules/permutation_index.h"

#include <algorithm>

namespace Game {

bool PermutationIndex::MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::array<std::uint32_t, kLimbs> result{};
    std::uint64_t carry = addend;
    for (std::size_t i = kLimbs; i-- > 0;) {
        const std::uint64_t value = static_cast<std::uint64_t>(limbs_[i]) * factor + carry;
        result[i] = static_cast<std::uint32_t>(value);
        carry = value >> 32;
    }
    if (carry != 0) {
        return false;
    }
    limbs_ = result;
    return true;
}

std::uint32_t PermutationIndex::DivideBy(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::uint32_t& limb : limbs_) {
        const std::uint64_t value = (remainder << 32) | limb;
        limb = static_cast<std::uint32_t>(value / divisor);
        remainder = value % divisor;
    }
    return static_cast<std::uint32_t>(remainder);
}

bool PermutationIndex::IsZero() const {
    return std::all_of(limbs_.begin(), limbs_.end(), [](std::uint32_t limb) { return limb == 0; });
}

PermutationIndex IndexOfPermutation(std::span<const int> values) {
    // In the factorial number system each place counts the smaller values not used before it.
    PermutationIndex index;
    std::vector<bool> used(values.size(), false);
    for (std::size_t place = 0; place < values.size(); ++place) {
        const auto value = static_cast<std::size_t>(values[place]);
        const auto smallerUnused = static_cast<std::uint32_t>(
            std::count(used.begin(), used.begin() + static_cast<std::ptrdiff_t>(value), false));
        index.MultiplyAdd(static_cast<std::uint32_t>(values.size() - place), smallerUnused);
        used[value] = true;
    }
    return index;
}

std::optional<std::vector<int>> PermutationAtIndex(PermutationIndex index, int n) {
    // The places of the factorial number system, last first: place i counts up to n - i.
    std::vector<std::uint32_t> smallerUnused(static_cast<std::size_t>(n));
    for (int place = n - 1; place >= 0; --place) {
        smallerUnused[static_cast<std::size_t>(place)] =
            index.DivideBy(static_cast<std::uint32_t>(n - place));
    }
    if (!index.IsZero()) {
        return std::nullopt;
    }
    std::vector<int> unused(static_cast<std::size_t>(n));
    for (int value = 0; value < n; ++value) {
        unused[static_cast<std::size_t>(value)] = value;
    }
    std::vector<int> values;
    values.reserve(unused.size());
    for (const std::uint32_t pick : smallerUnused) {
        const auto it = unused.begin() + static_cast<std::ptrdiff_t>(pick);
        values.push_back(*it);
        unused.erase(it);
    }
    return values;
}

} // namespace Game
