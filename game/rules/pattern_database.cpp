#include "game/rules/pattern_database.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Game {

namespace {

constexpr int kSide = 4;
constexpr int kCells = PatternDatabase::kCells;
constexpr int kBlankHome = kCells - 1;

// Sets of cells as 16-bit masks, bit i for cell i.
using CellMask = std::uint32_t;
constexpr CellMask kAllCells = 0xFFFF;
constexpr CellMask kLeftColumn = 0x1111;
constexpr CellMask kRightColumn = 0x8888;

// The cells of the mask and their orthogonal neighbours.
constexpr CellMask Spread(CellMask cells) {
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

// For every set of occupied cells, the region of each free cell, the regions numbered in the order
// of their lowest cells: 4 bits per cell. Looking it up is much cheaper than growing the region
// again for every move of the breadth-first pass.
class RegionTable {
public:
    RegionTable() : ranks_(std::size_t{1} << kCells) {
        for (CellMask occupied = 0; occupied <= kAllCells; ++occupied) {
            const CellMask free = ~occupied & kAllCells;
            std::uint64_t ranks = 0;
            std::uint64_t rank = 0;
            for (CellMask left = free; left != 0; ++rank) {
                const CellMask region = Region(free, std::countr_zero(left));
                for (CellMask cells = region; cells != 0; cells &= cells - 1) {
                    ranks |= rank << (4 * std::countr_zero(cells));
                }
                left &= ~region;
            }
            ranks_[occupied] = ranks;
            const std::size_t tiles = static_cast<std::size_t>(std::popcount(occupied));
            mostRegions_[tiles] = std::max(mostRegions_[tiles], static_cast<int>(rank));
        }
    }

    // The most regions that `tiles` tiles can part the free cells into.
    int MostRegions(int tiles) const { return mostRegions_[static_cast<std::size_t>(tiles)]; }

    // One table for every search of the process: built at the first (a few milliseconds).
    static const RegionTable& Get() {
        static const RegionTable table;
        return table;
    }

    // The ranks of all cells, 4 bits each.
    std::uint64_t Ranks(CellMask occupied) const { return ranks_[occupied]; }
    // The number of `cell`'s region.
    int RegionRank(CellMask occupied, int cell) const {
        return static_cast<int>((ranks_[occupied] >> (4 * cell)) & 0xF);
    }

private:
    std::vector<std::uint64_t> ranks_;
    std::array<int, kCells + 1> mostRegions_{};
};

// Each cell's orthogonal neighbours, as a bit mask.
constexpr std::array<CellMask, kCells> kNeighbours = [] {
    std::array<CellMask, kCells> neighbours{};
    for (int cell = 0; cell < kCells; ++cell) {
        neighbours[static_cast<std::size_t>(cell)] = Spread(1u << cell) & ~(1u << cell);
    }
    return neighbours;
}();

std::size_t Placements(int count) {
    std::size_t placements = 1;
    for (int i = 0; i < count; ++i) {
        placements *= static_cast<std::size_t>(kCells - i);
    }
    return placements;
}

// One flag per placement and region of the empty cell, a placement's flags side by side, so that
// one read tells both whether the region was reached and whether the placement was.
class Visited {
public:
    Visited(std::size_t placements, int regions)
        : perPlacement_(static_cast<std::uint64_t>(regions)),
          // Room past the end for the four-byte read of the last placement's flags.
          bytes_((placements * perPlacement_ + 7) / 8 + sizeof(std::uint32_t)) {}

    // The flags of all regions of the placement.
    std::uint32_t Flags(std::uint32_t index) const {
        const std::uint64_t first = index * perPlacement_;
        std::uint32_t word = 0;
        std::memcpy(&word, &bytes_[first / 8], sizeof(word));
        return (word >> (first % 8)) & ((1u << perPlacement_) - 1);
    }
    void Mark(std::uint32_t index, int region) {
        const std::uint64_t slot = index * perPlacement_ + static_cast<std::uint64_t>(region);
        bytes_[slot / 8] |= static_cast<std::uint8_t>(1u << (slot % 8));
    }

private:
    std::uint64_t perPlacement_;
    std::vector<std::uint8_t> bytes_;
};

// A state of the search, packed: from the lowest bits, the empty cell's region (4 bits), the
// group's cells (4 bits each), and from bit 32 the placement's index and then the group's Manhattan
// distance, which the search would otherwise work out again for every state.
using Packed = std::uint64_t;
constexpr int kIndexShift = 32;
constexpr Packed kIndexBits = (Packed{1} << 26) - 1;
constexpr int kDistanceShift = 58;

int CellOf(Packed state, int tile) {
    return static_cast<int>((state >> (4 * (tile + 1))) & 0xF);
}
std::uint32_t IndexOf(Packed state) {
    return static_cast<std::uint32_t>((state >> kIndexShift) & kIndexBits);
}

// The place in the group of the tile on each cell, with room for the cells past the last that a
// step across rows from the bottom row would look at.
using Slots = std::array<std::uint8_t, kCells + 4>;

// The breadth-first pass of one group, layer by layer of moves of the group's tiles. What it keeps
// per placement is the excess of the first layer that reaches it in any region.
class GroupSearch {
public:
    GroupSearch(const std::vector<int>& tiles, std::vector<std::uint8_t>& excess)
        : count_(static_cast<int>(tiles.size())),
          visited_(Placements(count_), RegionTable::Get().MostRegions(count_)), excess_(excess) {
        std::uint32_t weight = 1;
        for (int i = count_ - 1; i >= 0; --i) {
            weights_[static_cast<std::size_t>(i)] = weight;
            weight *= static_cast<std::uint32_t>(kCells - i);
        }
        for (int i = 0; i < count_; ++i) {
            auto& change = changes_[static_cast<std::size_t>(i)];
            const std::uint32_t own = weights_[static_cast<std::size_t>(i)];
            for (int j = 0; j < count_; ++j) {
                change[static_cast<std::size_t>(j)] = j < i   ? 0u - own
                                                      : j > i ? weights_[static_cast<std::size_t>(j)]
                                                              : 0u;
            }
            change[kOwnStep] = own;
        }
        for (int i = 0; i < count_; ++i) {
            for (int cell = 0; cell < kCells; ++cell) {
                distances_[static_cast<std::size_t>(i)][static_cast<std::size_t>(cell)] =
                    static_cast<std::uint8_t>(
                        PatternDatabase::Distance(tiles[static_cast<std::size_t>(i)], cell));
            }
        }
    }

    void Run(const std::vector<int>& tiles) {
        std::array<std::uint8_t, PatternDatabase::kMostTiles> cells{};
        CellMask occupied = 0;
        Packed home = 0;
        for (int i = 0; i < count_; ++i) {
            cells[static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(tiles[static_cast<std::size_t>(i)] - 1);
            occupied |= 1u << cells[static_cast<std::size_t>(i)];
            home |= static_cast<Packed>(cells[static_cast<std::size_t>(i)]) << (4 * (i + 1));
        }
        const int region = regions_.RegionRank(occupied, kBlankHome);
        const std::uint32_t index = PatternDatabase::Index(cells.data(), count_);
        home |= static_cast<Packed>(region) | static_cast<Packed>(index) << kIndexShift;
        visited_.Mark(index, region);
        SetExcess(index, 0);

        std::vector<Packed> frontier{home};
        std::vector<Packed> next;
        for (int depth = 1; !frontier.empty(); ++depth) {
            next.clear();
            for (const Packed state : frontier) {
                Expand(state, depth, next);
            }
            GroupByFirstCells(next, frontier);
        }
    }

private:
    // The layer, ordered by the cells of the group's first two tiles: states alike in them have
    // indices in one short range, and so do most of their moves, so that expanding them in this
    // order keeps the visited flags they look at in the cache. One counting pass.
    static void GroupByFirstCells(const std::vector<Packed>& layer, std::vector<Packed>& grouped) {
        std::array<std::size_t, 257> starts{};
        for (const Packed state : layer) {
            ++starts[((state >> 4) & 0xFF) + 1];
        }
        for (std::size_t key = 1; key < starts.size(); ++key) {
            starts[key] += starts[key - 1];
        }
        grouped.resize(layer.size());
        for (const Packed state : layer) {
            grouped[starts[(state >> 4) & 0xFF]++] = state;
        }
    }

    void SetExcess(std::uint32_t index, int excess) {
        // 0xF stands for "not reached yet" while the pass runs; nothing reached is left at it.
        const unsigned stored = static_cast<unsigned>(std::min(excess, 0xE));
        std::uint8_t& byte = excess_[index / 2];
        const int shift = 4 * static_cast<int>(index % 2);
        byte = static_cast<std::uint8_t>((byte & ~(0xF << shift)) | (stored << shift));
    }

    // The moves out of a state: a tile of the group slides into a neighbouring cell of the empty
    // cell's region, which leaves the empty cell in the tile's old cell. Each child not seen before
    // joins the next layer. Written without branches but for the loop over the moves and the test
    // of each child, whose outcomes are as good as random.
    void Expand(Packed state, int depth, std::vector<Packed>& next) {
        std::array<std::uint8_t, PatternDatabase::kMostTiles> cells{};
        Slots slots;
        slots.fill(static_cast<std::uint8_t>(PatternDatabase::kMostTiles));
        CellMask occupied = 0;
        for (int i = 0; i < count_; ++i) {
            const int cell = CellOf(state, i);
            cells[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(cell);
            slots[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(i);
            occupied |= 1u << cell;
        }
        const std::uint32_t index = IndexOf(state);
        const int distance = static_cast<int>(state >> kDistanceShift);
        const CellMask region = RegionMask(regions_.Ranks(occupied), state & 0xF) & ~occupied;
        // Every move as one bit: 16 per tile, the target cell's bit in the tile's field.
        std::array<std::uint64_t, 2> moves{};
        for (int i = 0; i < count_; ++i) {
            const std::uint64_t targets = kNeighbours[cells[static_cast<std::size_t>(i)]] & region;
            moves[static_cast<std::size_t>(i / 4)] |= targets << (16 * (i % 4));
        }
        const Packed base = state & ((Packed{1} << kIndexShift) - 1) & ~Packed{0xF};
        for (std::size_t word = 0; word < moves.size(); ++word) {
            for (std::uint64_t left = moves[word]; left != 0; left &= left - 1) {
                const int bit = std::countr_zero(left);
                const int i = static_cast<int>(word * 4) + bit / 16;
                const int to = bit % 16;
                const int from = cells[static_cast<std::size_t>(i)];
                const auto& tileDistances = distances_[static_cast<std::size_t>(i)];
                const int childDistance = distance - tileDistances[static_cast<std::size_t>(from)] +
                                          tileDistances[static_cast<std::size_t>(to)];
                const CellMask moved = occupied ^ (1u << from) ^ (1u << to);
                const std::uint32_t childIndex = IndexAfterMove(index, slots, i, from, to);
                const int shift = 4 * (i + 1);
                const Packed child = (base & ~(Packed{0xF} << shift)) | static_cast<Packed>(to) << shift |
                                     static_cast<Packed>(childIndex) << kIndexShift |
                                     static_cast<Packed>(childDistance) << kDistanceShift;
                const int childRegion = regions_.RegionRank(moved, from);
                const std::uint32_t flags = visited_.Flags(childIndex);
                if ((flags >> childRegion) & 1u) {
                    continue;
                }
                if (flags == 0) {
                    SetExcess(childIndex, (depth - childDistance) / 2);
                }
                visited_.Mark(childIndex, childRegion);
                next.push_back(child | static_cast<Packed>(childRegion));
            }
        }
    }

    // The cells whose rank field (4 bits each) holds `rank`.
    static CellMask RegionMask(std::uint64_t ranks, std::uint64_t rank) {
        constexpr std::uint64_t kLowBits = 0x1111111111111111ull;
        const std::uint64_t differ = ranks ^ (rank * kLowBits);
        // Bit 0 of each field: set where the field is not zero.
        std::uint64_t nonZero = differ | (differ >> 1);
        nonZero = (nonZero | (nonZero >> 2)) & kLowBits;
        std::uint64_t same = nonZero ^ kLowBits;
        // Gathers bit 0 of the sixteen fields into sixteen adjacent bits.
        same = (same | (same >> 3)) & 0x0303030303030303ull;
        same = (same | (same >> 6)) & 0x000F000F000F000Full;
        same = (same | (same >> 12)) & 0x000000FF000000FFull;
        same = (same | (same >> 24)) & 0xFFFFull;
        return static_cast<CellMask>(same);
    }

    // The placement index after tile `slot` moved one cell (see PatternDatabase::Index): its own
    // count of free cells below it changes by the cells it passed, and a step across rows also
    // changes the counts of the group's tiles on the three cells between. `slots` has the place in
    // the group of the tile on each cell, count_ for none.
    std::uint32_t IndexAfterMove(std::uint32_t index, const Slots& slots, int slot, int from, int to) const {
        const auto& change = changes_[static_cast<std::size_t>(slot)];
        const int low = std::min(from, to);
        const std::uint32_t across = from - to == 4 || to - from == 4 ? 1u : 0u;
        const std::uint32_t step =
            change[kOwnStep] +
            across * (3 * change[kOwnStep] + change[slots[static_cast<std::size_t>(low + 1)]] +
                      change[slots[static_cast<std::size_t>(low + 2)]] +
                      change[slots[static_cast<std::size_t>(low + 3)]]);
        return to > from ? index + step : index - step;
    }

    int count_;
    std::array<std::uint32_t, PatternDatabase::kMostTiles> weights_{};
    // For the tile of each place: what one step along a row adds to the index (kOwnStep), and what a
    // tile of each place between the two cells of a step across rows adds (none for no tile).
    static constexpr std::size_t kOwnStep = PatternDatabase::kMostTiles + 1;
    std::array<std::array<std::uint32_t, kOwnStep + 1>, PatternDatabase::kMostTiles> changes_{};
    std::array<std::array<std::uint8_t, kCells>, PatternDatabase::kMostTiles> distances_{};
    const RegionTable& regions_ = RegionTable::Get();
    Visited visited_;
    std::vector<std::uint8_t>& excess_;
};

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
    PatternDatabase database;
    database.tiles_ = tiles;
    database.excess_.assign(StoredBytes(static_cast<int>(tiles.size())), 0xFF);
    GroupSearch(tiles, database.excess_).Run(tiles);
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
