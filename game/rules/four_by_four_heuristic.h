#pragma once
// The lower bound of the 4 x 4 search: additive pattern databases (Korf and Felner, 2002). A partition
// of the 15 tiles into groups of 6, 6 and 3 adds up its groups' databases; the bound is the largest
// such sum over five partitions and their reflections about the main diagonal (the solved board, with
// the empty cell last, is its own reflection, so a reflected sum bounds the moves as well).
//
// Every sum is the Manhattan distance of all tiles plus twice the groups' excesses (see
// PatternDatabase), so the search keeps the distance and the excess sums apart.
//
// Three 6-tile databases serve all eleven groups: a group that is the image of another under a mirror
// or flip of the board (and keeps off the empty cell's home) is looked up through that symmetry. The
// databases are 8.7 MB in all. Nothing of them is shipped: each process builds them the first time
// it needs them (Shared, FourByFourHeuristicBuilder), about 0.3 s of one core per large database.

#include "game/rules/pattern_database.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Game {

// Cells are row-major indices 0..15; `where[t]` is the cell of tile t (1..15), where[0] the empty cell.
using FourByFourWhere = std::array<std::uint8_t, 16>;

class FourByFourHeuristic {
public:
    static constexpr int kPartitions = 10;
    static constexpr int kMostLookupsOfTile = 10;
    // Three groups a partition, some shared.
    static constexpr int kMostLookups = 3 * kPartitions;
    static constexpr int kMostPartitionsOfLookup = 2;

    // One database lookup: a group's tiles, their cells mapped through `cellMap` (a symmetry of the
    // board) before the placement is indexed, and the partitions whose sums it is part of.
    struct Lookup {
        const PatternDatabase* database = nullptr;
        std::array<std::uint8_t, 6> tiles{};
        int count = 0;
        std::array<std::uint8_t, 16> cellMap{};
        std::array<std::uint8_t, kMostPartitionsOfLookup> partitions{};
        int partitionCount = 0;

        // What each tile's place adds to the index per cell it counts: 15 * 14 * ... down to the
        // radix after it.
        std::array<std::uint32_t, 6> weights{};
        // The board cell that `cellMap` takes to each cell, and each tile's place among `tiles`
        // (kNotInGroup for the others).
        std::array<std::uint8_t, 16> cellOf{};
        std::array<std::uint8_t, 16> slotOf{};
        static constexpr std::uint8_t kNotInGroup = 0xFF;

        std::uint32_t Index(const FourByFourWhere& where) const {
            return count == 6 ? IndexOf<6>(where) : IndexOf<3>(where);
        }

        // The index after the tile at `slot` moved one cell from `from` to `to` (board cells), the
        // other tiles standing as `board` (the tile in each cell, 0 for the empty one) has them,
        // from the index before. A step that the map turns into one along a row changes only the
        // tile's own term; one across rows also the terms of the group's tiles on the three cells
        // between.
        std::uint32_t IndexAfterStep(std::uint32_t index, const std::array<std::uint8_t, 16>& board, int slot,
                                     int from, int to) const {
            const int a = cellMap[static_cast<std::size_t>(from)];
            const int b = cellMap[static_cast<std::size_t>(to)];
            const std::uint32_t own = weights[static_cast<std::size_t>(slot)];
            if (b - a == 1 || a - b == 1) {
                return b > a ? index + own : index - own;
            }
            const int low = b > a ? a : b;
            std::uint32_t change = 4 * own;
            for (int cell = low + 1; cell < low + 4; ++cell) {
                const std::uint8_t other = slotOf[board[cellOf[static_cast<std::size_t>(cell)]]];
                if (other != kNotInGroup) {
                    change += other < slot ? 0u - own : weights[other];
                }
            }
            return b > a ? index + change : index - change;
        }

    private:
        template <std::size_t Count> std::uint32_t IndexOf(const FourByFourWhere& where) const {
            std::array<std::uint8_t, Count> cells{};
            for (std::size_t i = 0; i < Count; ++i) {
                cells[i] = cellMap[where[tiles[i]]];
            }
            return PatternDatabase::Index(cells.data(), static_cast<int>(Count));
        }
    };

    // The lookups that hold a tile, those of the strongest partitions first.
    struct LookupsOfTile {
        std::array<std::uint8_t, kMostLookupsOfTile> lookups{};
        // The tile's place among each lookup's tiles.
        std::array<std::uint8_t, kMostLookupsOfTile> slots{};
        int count = 0;
    };

    // The tiles of each database.
    static const std::vector<std::vector<int>>& DatabaseTiles();
    // The databases of the process, built at the first call on the calling thread. Safe from any
    // thread: callers that come while another builds take turns at its slices. Call it where
    // waiting is fine (a worker thread, a command-line tool), never on a thread that draws frames.
    static const FourByFourHeuristic& Shared();
    // The same, unless `leave` says so before a slice: the build then stops after the slice under
    // way and this gives none. What was built stays for the next call to go on from.
    static const FourByFourHeuristic* Shared(const std::function<bool()>& leave);
    // One slice of the process's build (about a millisecond), for a caller that cannot wait for
    // all of it; true once the databases are there.
    static bool BuildSharedSlice();
    // Shared() would return at once.
    static bool Ready();
    // Slices of the process's build done so far, by every caller.
    static std::uint64_t SharedSlicesDone();

    FourByFourHeuristic(FourByFourHeuristic&& other) noexcept;
    FourByFourHeuristic& operator=(FourByFourHeuristic&&) = delete;
    FourByFourHeuristic(const FourByFourHeuristic&) = delete;
    FourByFourHeuristic& operator=(const FourByFourHeuristic&) = delete;

    const std::vector<Lookup>& Lookups() const { return lookups_; }
    const std::array<LookupsOfTile, 16>& LookupsByTile() const { return lookupsByTile_; }

    // The bound for a whole position.
    int Estimate(const FourByFourWhere& where) const;
    static int Distance(const FourByFourWhere& where);

    std::size_t MemoryBytes() const;

private:
    friend class FourByFourHeuristicBuilder;
    explicit FourByFourHeuristic(std::vector<PatternDatabase> databases);
    void MakeLookups();

    std::vector<PatternDatabase> databases_;
    std::vector<Lookup> lookups_;
    std::array<LookupsOfTile, 16> lookupsByTile_{};
};

} // namespace Game
