#pragma once
// The index of a position among all orderings of its cells, in lexicographic order, for boards up to
// 6 x 6. 36! needs 139 bits, so the index is an unsigned number of its own, wide enough for it, with
// only the steps that reading and writing it in another base needs.

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Game {

class PermutationIndex {
public:
    PermutationIndex() = default;
    explicit PermutationIndex(std::uint32_t value) { limbs_.back() = value; }

    // this * factor + addend; false, and the value unchanged, when the result does not fit.
    bool MultiplyAdd(std::uint32_t factor, std::uint32_t addend);
    // Divides by a divisor above 0 and gives the remainder.
    std::uint32_t DivideBy(std::uint32_t divisor);
    bool IsZero() const;

    bool operator==(const PermutationIndex&) const = default;
    // Written out: the browser's C++ library has no three-way comparison of arrays.
    std::strong_ordering operator<=>(const PermutationIndex& other) const {
        for (std::size_t i = 0; i < kLimbs; ++i) {
            if (limbs_[i] != other.limbs_[i]) {
                return limbs_[i] <=> other.limbs_[i];
            }
        }
        return std::strong_ordering::equal;
    }

private:
    static constexpr std::size_t kLimbs = 5;    // 160 bits
    std::array<std::uint32_t, kLimbs> limbs_{}; // most significant first, so that arrays compare as numbers
};

// The lexicographic index of a permutation of 0 .. n-1 (the first permutation, 0 1 2 ..., has index
// 0). The values must be such a permutation, with n at most 36.
PermutationIndex IndexOfPermutation(std::span<const int> values);

// The permutation of 0 .. n-1 at a lexicographic index; none when the index is n! or more.
std::optional<std::vector<int>> PermutationAtIndex(PermutationIndex index, int n);

} // namespace Game
