#pragma once
// An additive pattern database of the 4 x 4 board (Korf and Felner, 2002): for one group of tiles, the
// fewest moves of those tiles alone that bring them home from each of their placements, moves of the
// other tiles being free. Groups with no tile in common therefore add up to a lower bound on the
// moves of the whole board. Cells are row-major indices 0..15; tile t is at home in cell t - 1.
//
// The moves are never fewer than the tiles' Manhattan distance and differ from it by an even number,
// so what is stored is half the difference, in 4 bits: 2.9 MB for six tiles. A difference beyond 28
// would be stored as 28, which still bounds from below; none of the groups used comes near it (12).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Game {

class PatternDatabase {
public:
    static constexpr int kCells = 16;
    static constexpr int kMostTiles = 7;

    // The whole build at once on the calling thread (PatternDatabaseBuilder), about 0.3 s for
    // six tiles. `tiles` holds 1 to kMostTiles distinct tile numbers 1..15.
    static PatternDatabase Build(const std::vector<int>& tiles);
    static bool ValidTiles(const std::vector<int>& tiles);
    // The bytes of the excesses of a group of `count` tiles.
    static std::size_t StoredBytes(int count);
    // A database from stored excesses; none unless the tiles are valid and the size fits them.
    static std::optional<PatternDatabase> FromExcess(const std::vector<int>& tiles,
                                                     std::vector<std::uint8_t> excess);

    const std::vector<int>& Tiles() const { return tiles_; }

    // The placement's index: cells[i] is the cell of Tiles()[i]. Each cell counts the cells below it
    // not taken by the tiles before it, in mixed radix 16, 15, 14, ...
    static std::uint32_t Index(const std::uint8_t* cells, int count) { return Rank(cells, count, kCells); }
    // The same numbering of `count` distinct values below `range`, in mixed radix range, range - 1, ...
    static std::uint32_t Rank(const std::uint8_t* values, int count, int range) {
        std::uint32_t rank = 0;
        for (int i = 0; i < count; ++i) {
            std::uint32_t below = values[i];
            for (int j = 0; j < i; ++j) {
                below -= values[j] < values[i] ? 1 : 0;
            }
            rank = rank * static_cast<std::uint32_t>(range - i) + below;
        }
        return rank;
    }

    // Half the moves beyond the Manhattan distance, for the placement of this index.
    int Excess(std::uint32_t index) const { return (excess_[index / 2] >> (4 * (index % 2))) & 0xF; }
    // Asks for the excess of an index to be fetched into the cache, ahead of Excess.
    void Prefetch(std::uint32_t index) const { __builtin_prefetch(&excess_[index / 2]); }
    // The fewest moves for the placement: cells[i] is the cell of Tiles()[i].
    int Moves(const std::uint8_t* cells) const;

    static int Distance(int tile, int cell) {
        const int home = tile - 1;
        const int rows = home / 4 - cell / 4;
        const int cols = home % 4 - cell % 4;
        return (rows < 0 ? -rows : rows) + (cols < 0 ? -cols : cols);
    }

    const std::vector<std::uint8_t>& ExcessBytes() const { return excess_; }
    std::size_t MemoryBytes() const { return excess_.size(); }

private:
    std::vector<int> tiles_;
    // Two placements a byte, the even index in the low half.
    std::vector<std::uint8_t> excess_;
};

} // namespace Game
