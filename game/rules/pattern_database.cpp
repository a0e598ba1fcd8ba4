#include "game/rules/pattern_database.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Game {

namespace {

constexpr int kSide = 4;
constexpr int kCells = PatternDatabase::kCells;
constexpr int kBlankHome = kCells - 1;
constexpr std::uint8_t kUnreached = std::numeric_limits<std::uint8_t>::max();

// Sets of cells as 16-bit masks, bit i for cell i.
using CellMask = std::uint32_t;
constexpr CellMask kAllCells = 0xFFFF;
constexpr CellMask kLeftColumn = 0x1111;
constexpr CellMask kRightColumn = 0x8888;

// The cells of the mask and their orthogonal neighbours.
CellMask Spread(CellMask cells) {
    return (cells | ((cells << 1) & ~kLeftColumn) | ((cells >> 1) & ~kRightColumn) | (cells << kSide) |
            (cells >> kSide)) &
           kAllCells;
}

// The free cells the empty cell can reach from `start` without moving a tile of the group.
CellMask Region(CellMask free, int start) {
    CellMask region = 1u << start;
    for (CellMask grown = Spread(region) & free; grown != region; grown = Spread(region) & free) {
        region = grown;
    }
    return region;
}

// For every set of occupied cells, the region of each free cell, named by the region's lowest cell
// and counted among the free cells below it: 4 bits per cell. Looking it up is much cheaper than
// growing the region again for every move of the breadth-first pass.
class RegionTable {
public:
    RegionTable() : ranks_(std::size_t{1} << kCells) {
        for (CellMask occupied = 0; occupied <= kAllCells; ++occupied) {
            const CellMask free = ~occupied & kAllCells;
            std::uint64_t ranks = 0;
            for (CellMask left = free; left != 0;) {
                const int lowest = std::countr_zero(left);
                const CellMask region = Region(free, lowest);
                const std::uint64_t rank =
                    static_cast<std::uint64_t>(std::popcount(free & ((1u << lowest) - 1)));
                for (CellMask cells = region; cells != 0; cells &= cells - 1) {
                    ranks |= rank << (4 * std::countr_zero(cells));
                }
                left &= ~region;
            }
            ranks_[occupied] = ranks;
        }
    }

    // The rank among free cells of the lowest cell of `cell`'s region.
    int RegionRank(CellMask occupied, int cell) const {
        return static_cast<int>((ranks_[occupied] >> (4 * cell)) & 0xF);
    }

private:
    std::vector<std::uint64_t> ranks_;
};

// The free cell of the given rank among free cells.
int FreeCellOfRank(CellMask occupied, int rank) {
    CellMask free = ~occupied & kAllCells;
    for (int i = 0; i < rank; ++i) {
        free &= free - 1;
    }
    return std::countr_zero(free);
}

// A search state: the group's cells in 4-bit fields and, below them, the empty cell's region as the
// rank among free cells of its lowest cell.
struct State {
    std::array<std::uint8_t, PatternDatabase::kMostTiles> cells{};
    int region = 0;
};

std::uint32_t Packed(const State& state, int count) {
    std::uint32_t packed = static_cast<std::uint32_t>(state.region);
    for (int i = 0; i < count; ++i) {
        packed |= static_cast<std::uint32_t>(state.cells[static_cast<std::size_t>(i)]) << (4 * (i + 1));
    }
    return packed;
}

State Unpacked(std::uint32_t packed, int count) {
    State state;
    state.region = static_cast<int>(packed & 0xF);
    for (int i = 0; i < count; ++i) {
        state.cells[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((packed >> (4 * (i + 1))) & 0xF);
    }
    return state;
}

CellMask Occupied(const State& state, int count) {
    CellMask occupied = 0;
    for (int i = 0; i < count; ++i) {
        occupied |= 1u << state.cells[static_cast<std::size_t>(i)];
    }
    return occupied;
}

std::size_t Placements(int count) {
    std::size_t placements = 1;
    for (int i = 0; i < count; ++i) {
        placements *= static_cast<std::size_t>(kCells - i);
    }
    return placements;
}

// One flag per placement and region.
class Visited {
public:
    Visited(std::size_t placements, int count)
        : freeCells_(static_cast<std::size_t>(kCells - count)), words_((placements * freeCells_ + 63) / 64) {}

    std::size_t Slot(std::uint32_t index, int region) const {
        return index * freeCells_ + static_cast<std::size_t>(region);
    }
    void Prefetch(std::size_t slot) const { __builtin_prefetch(&words_[slot / 64]); }
    // True the first time the slot is marked.
    bool Mark(std::size_t slot) {
        std::uint64_t& word = words_[slot / 64];
        const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
        const bool first = (word & bit) == 0;
        word |= bit;
        return first;
    }

private:
    std::size_t freeCells_;
    std::vector<std::uint64_t> words_;
};

// A move found while expanding a layer, checked against the visited flags once a batch of them has
// been fetched: the flags are far apart in memory, so fetching many at once hides the wait.
struct Candidate {
    std::uint32_t packed;
    std::uint32_t index;
    std::size_t slot;
    int distance;
};
constexpr std::size_t kBatchStates = 256;

bool ValidTiles(const std::vector<int>& tiles) {
    if (tiles.empty() || tiles.size() > static_cast<std::size_t>(PatternDatabase::kMostTiles)) {
        return false;
    }
    CellMask seen = 0;
    for (const int tile : tiles) {
        if (tile < 1 || tile >= kCells || (seen & (1u << tile)) != 0) {
            return false;
        }
        seen |= 1u << tile;
    }
    return true;
}

std::size_t StoredBytes(int count) {
    return (Placements(count) + 1) / 2;
}

} // namespace

std::optional<PatternDatabase> PatternDatabase::FromExcess(const std::vector<int>& tiles,
                                                           std::vector<std::uint8_t> excess) {
    if (!ValidTiles(tiles) || excess.size() != StoredBytes(static_cast<int>(tiles.size()))) {
        return std::nullopt;
    }
    PatternDatabase database;
    database.tiles_ = tiles;
    database.excess_ = std::move(excess);
    return database;
}

PatternDatabase PatternDatabase::Build(const std::vector<int>& tiles) {
    if (!ValidTiles(tiles)) {
        throw std::invalid_argument("a pattern holds 1 to 7 different tiles numbered 1 to 15");
    }
    const int count = static_cast<int>(tiles.size());
    PatternDatabase database;
    database.tiles_ = tiles;
    std::vector<std::uint8_t> fewest(Placements(count), kUnreached);
    Visited visited(fewest.size(), count);

    State home;
    for (int i = 0; i < count; ++i) {
        home.cells[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(tiles[static_cast<std::size_t>(i)] - 1);
    }
    const CellMask homeOccupied = Occupied(home, count);
    const RegionTable regions;
    home.region = regions.RegionRank(homeOccupied, kBlankHome);
    const std::uint32_t homeIndex = Index(home.cells.data(), count);
    visited.Mark(visited.Slot(homeIndex, home.region));
    fewest[homeIndex] = 0;

    std::vector<std::uint32_t> frontier{Packed(home, count)};
    std::vector<std::uint32_t> next;
    std::vector<Candidate> candidates;
    for (std::uint8_t depth = 1; !frontier.empty(); ++depth) {
        next.clear();
        for (std::size_t first = 0; first < frontier.size(); first += kBatchStates) {
            candidates.clear();
            const std::size_t last = std::min(frontier.size(), first + kBatchStates);
            for (std::size_t s = first; s < last; ++s) {
                const State state = Unpacked(frontier[s], count);
                const CellMask occupied = Occupied(state, count);
                const CellMask region = Region(~occupied & kAllCells, FreeCellOfRank(occupied, state.region));
                int distance = 0;
                for (int i = 0; i < count; ++i) {
                    distance += Distance(tiles[static_cast<std::size_t>(i)],
                                         state.cells[static_cast<std::size_t>(i)]);
                }
                for (int i = 0; i < count; ++i) {
                    const int tile = tiles[static_cast<std::size_t>(i)];
                    const int from = state.cells[static_cast<std::size_t>(i)];
                    // The tile may slide into any neighbouring cell the empty cell can reach.
                    for (CellMask targets = Spread(1u << from) & region; targets != 0;
                         targets &= targets - 1) {
                        const int to = std::countr_zero(targets);
                        State moved = state;
                        moved.cells[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(to);
                        const CellMask movedOccupied = occupied ^ (1u << from) ^ (1u << to);
                        moved.region = regions.RegionRank(movedOccupied, from);
                        const std::uint32_t index = Index(moved.cells.data(), count);
                        const std::size_t slot = visited.Slot(index, moved.region);
                        visited.Prefetch(slot);
                        __builtin_prefetch(&fewest[index]);
                        candidates.push_back({Packed(moved, count), index, slot,
                                              distance - Distance(tile, from) + Distance(tile, to)});
                    }
                }
            }
            for (const Candidate& candidate : candidates) {
                if (visited.Mark(candidate.slot)) {
                    std::uint8_t& excess = fewest[candidate.index];
                    if (excess == kUnreached) {
                        excess = static_cast<std::uint8_t>((depth - candidate.distance) / 2);
                    }
                    next.push_back(candidate.packed);
                }
            }
        }
        frontier.swap(next);
    }
    database.excess_.assign(StoredBytes(count), 0);
    for (std::size_t index = 0; index < fewest.size(); ++index) {
        const unsigned excess = std::min<unsigned>(fewest[index], 0xF);
        database.excess_[index / 2] |= static_cast<std::uint8_t>(excess << (4 * (index % 2)));
    }
    return database;
}

int PatternDatabase::Moves(const std::uint8_t* cells) const {
    const int count = static_cast<int>(tiles_.size());
    int distance = 0;
    for (int i = 0; i < count; ++i) {
        distance += Distance(tiles_[static_cast<std::size_t>(i)], cells[i]);
    }
    return distance + 2 * Excess(Index(cells, count));
}

} // namespace Game
