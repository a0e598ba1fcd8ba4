#include "game/rules/pattern_database_builder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <stdexcept>
#include <thread>
#include <type_traits>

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

// Each cell's orthogonal neighbours.
constexpr std::array<CellMask, kCells> kNeighbours = [] {
    std::array<CellMask, kCells> neighbours{};
    for (int cell = 0; cell < kCells; ++cell) {
        neighbours[static_cast<std::size_t>(cell)] = Spread(1u << cell) & ~(1u << cell);
    }
    return neighbours;
}();

// The cells whose 4-bit region field holds `rank`.
CellMask RegionCells(std::uint64_t regions, std::uint64_t rank) {
    constexpr std::uint64_t kLowBits = 0x1111111111111111ull;
    const std::uint64_t differ = regions ^ (rank * kLowBits);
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

// Whether a placement on these cells is an odd number of moves from home, given whether the
// group's home is: every move changes one cell's row or column by one.
bool OddCells(CellMask cells, bool oddHome) {
    constexpr CellMask kOddCells = 0xA5A5; // cells whose row plus column is odd
    return ((std::popcount(cells & kOddCells) & 1) != 0) != oddHome;
}

// The open halves of the slots of a word, by the slots' log2 size (1 to 4).
constexpr std::array<std::uint64_t, 5> kOpenHalves{0, 0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull,
                                                   0xF0F0F0F0F0F0F0F0ull, 0xFF00FF00FF00FF00ull};

// Relaxed atomic operations on plain words, which the threads of a slice share (std::atomic_ref
// is missing from older standard libraries the game builds with).
template <typename Word> Word LoadShared(const Word& word) {
    return __atomic_load_n(&word, __ATOMIC_RELAXED);
}
template <typename Word> void OrShared(Word& word, std::type_identity_t<Word> bits) {
    __atomic_fetch_or(&word, bits, __ATOMIC_RELAXED);
}
template <typename Word> void AndShared(Word& word, std::type_identity_t<Word> bits) {
    __atomic_fetch_and(&word, bits, __ATOMIC_RELAXED);
}

} // namespace

PatternDatabaseBuilder::PatternDatabaseBuilder(const std::vector<int>& tiles, int threads)
    : tiles_(tiles), count_(static_cast<int>(tiles.size())), threads_(std::max(threads, 1)) {
    if (!PatternDatabase::ValidTiles(tiles)) {
        throw std::invalid_argument("a pattern holds 1 to 7 different tiles numbered 1 to 15");
    }
    for (int i = 2; i <= count_; ++i) {
        orders_ *= static_cast<std::uint32_t>(i);
    }
    for (int i = 0; i < count_; ++i) {
        for (int cell = 0; cell < kCells; ++cell) {
            distances_[i][cell] = static_cast<std::uint8_t>(
                PatternDatabase::Distance(tiles[static_cast<std::size_t>(i)], cell));
        }
    }
    // 0xF stands for "not reached yet"; nothing reached is left at it.
    excess_.assign(PatternDatabase::StoredBytes(count_), 0xFF);
    MakeMasks();
    Start();
}

void PatternDatabaseBuilder::MakeMasks() {
    CellMask home = 0;
    for (const int tile : tiles_) {
        home |= 1u << (tile - 1);
    }
    const bool oddHome = OddCells(home, false);
    std::vector<Mask> odd;
    for (CellMask cells = 0; cells <= kAllCells; ++cells) {
        if (std::popcount(cells) != count_) {
            continue;
        }
        Mask mask;
        mask.cells = cells;
        int place = 0;
        for (CellMask left = cells; left != 0; left &= left - 1, ++place) {
            mask.sorted |= static_cast<std::uint32_t>(std::countr_zero(left)) << (4 * place);
        }
        const CellMask free = ~cells & kAllCells;
        std::uint64_t rank = 0;
        for (CellMask left = free; left != 0; ++rank) {
            const CellMask region = Region(free, std::countr_zero(left));
            for (CellMask each = region; each != 0; each &= each - 1) {
                mask.regions |= rank << (4 * std::countr_zero(each));
            }
            left &= ~region;
        }
        mask.slotShift = std::countr_zero(std::bit_ceil(rank)) + 1;
        (OddCells(cells, oddHome) ? odd : masks_).push_back(mask);
    }
    firstOddMask_ = masks_.size();
    masks_.insert(masks_.end(), odd.begin(), odd.end());
    maskOf_.assign(std::size_t{1} << kCells, 0);
    std::size_t words = 0;
    for (std::size_t m = 0; m < masks_.size(); ++m) {
        masks_[m].firstWord = words;
        words += Words(masks_[m]);
        maskOf_[masks_[m].cells] = static_cast<std::uint16_t>(m);
    }
    states_.assign(words, 0);

    // Every order of the tiles over a mask's cells, listed by its number within the mask.
    orderCells_.resize(static_cast<std::size_t>(orders_) * static_cast<std::size_t>(count_));
    std::array<std::uint8_t, PatternDatabase::kMostTiles> order{};
    std::iota(order.begin(), order.begin() + count_, std::uint8_t{0});
    do {
        std::array<std::uint8_t, PatternDatabase::kMostTiles> cells{};
        CellMask occupied = 0;
        for (int i = 0; i < count_; ++i) {
            cells[static_cast<std::size_t>(i)] = order[static_cast<std::size_t>(i)];
            occupied |= 1u << order[static_cast<std::size_t>(i)];
        }
        const std::uint32_t placement = PlacementInMask(cells.data(), occupied);
        std::copy(order.begin(), order.begin() + count_,
                  orderCells_.begin() + static_cast<std::ptrdiff_t>(placement) * count_);
    } while (std::next_permutation(order.begin(), order.begin() + count_));
}

std::size_t PatternDatabaseBuilder::Words(const Mask& mask) const {
    return ((static_cast<std::size_t>(orders_) << mask.slotShift) + 63) / 64;
}

// A placement's number within its mask: the tiles' places among the mask's sorted cells, as in
// PatternDatabase::Index with count_ cells.
std::uint32_t PatternDatabaseBuilder::PlacementInMask(const std::uint8_t* cells,
                                                      std::uint32_t occupied) const {
    std::array<std::uint32_t, PatternDatabase::kMostTiles> places{};
    std::uint32_t placement = 0;
    for (int i = 0; i < count_; ++i) {
        std::uint32_t place = static_cast<std::uint32_t>(std::popcount(occupied & ((1u << cells[i]) - 1)));
        places[static_cast<std::size_t>(i)] = place;
        for (int j = 0; j < i; ++j) {
            place -= places[static_cast<std::size_t>(j)] < places[static_cast<std::size_t>(i)] ? 1 : 0;
        }
        placement = placement * static_cast<std::uint32_t>(count_ - i) + place;
    }
    return placement;
}

void PatternDatabaseBuilder::Start() {
    std::array<std::uint8_t, PatternDatabase::kMostTiles> cells{};
    CellMask occupied = 0;
    for (int i = 0; i < count_; ++i) {
        cells[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(tiles_[static_cast<std::size_t>(i)] - 1);
        occupied |= 1u << cells[static_cast<std::size_t>(i)];
    }
    const Mask& mask = masks_[maskOf_[occupied]];
    const int region = static_cast<int>((mask.regions >> (4 * kBlankHome)) & 0xF);
    const std::size_t bit = static_cast<std::size_t>(PlacementInMask(cells.data(), occupied))
                            << mask.slotShift;
    const int half = 1 << (mask.slotShift - 1);
    states_[mask.firstWord + bit / 64] |= ((1ull << region) | (1ull << (region + half))) << (bit % 64);
    SetExcess(cells.data(), 0);
    depth_ = 0;
    nextMask_ = 0;
    layerEnd_ = firstOddMask_;
}

bool PatternDatabaseBuilder::Step() {
    if (done_) {
        return true;
    }
    expandedInSlice_ = 0;
    if (threads_ == 1) {
        RunSlice();
    } else {
        std::vector<std::thread> helpers;
        helpers.reserve(static_cast<std::size_t>(threads_ - 1));
        for (int i = 1; i < threads_; ++i) {
            helpers.emplace_back([this] { RunSlice(); });
        }
        RunSlice();
        for (std::thread& helper : helpers) {
            helper.join();
        }
    }
    expanded_ += expandedInSlice_;
    if (nextMask_ < layerEnd_) {
        return false;
    }
    if (opened_ == 0) {
        done_ = true;
        states_ = {};
        masks_ = {};
        maskOf_ = {};
        orderCells_ = {};
        return true;
    }
    ++depth_;
    opened_ = 0;
    const bool odd = (depth_ & 1) != 0;
    nextMask_ = odd ? firstOddMask_ : 0;
    layerEnd_ = odd ? masks_.size() : firstOddMask_;
    return false;
}

PatternDatabase PatternDatabaseBuilder::Take() {
    if (!done_) {
        throw std::logic_error("the pattern database is not built yet");
    }
    std::optional<PatternDatabase> database = PatternDatabase::FromExcess(tiles_, std::move(excess_));
    if (!database) {
        throw std::logic_error("the pattern database was taken already");
    }
    return std::move(*database);
}

// Whole masks of the layer, taken one at a time from those no thread has taken yet, until the
// slice's share of states is expanded or the layer has none left.
void PatternDatabaseBuilder::RunSlice() {
    std::uint64_t expanded = 0;
    std::uint64_t opened = 0;
    while (expanded < kSliceStates) {
        const std::size_t m = nextMask_.fetch_add(1, std::memory_order_relaxed);
        if (m >= layerEnd_) {
            break;
        }
        expanded += ExpandMask(masks_[m], opened);
    }
    expandedInSlice_ += expanded;
    opened_ += opened;
}

// The mask's placements are all of this layer's parity, so no thread of the slice writes into
// its words but the one expanding it: their open halves are cleared at once, word by word.
std::uint64_t PatternDatabaseBuilder::ExpandMask(const Mask& mask, std::uint64_t& opened) {
    const std::uint64_t openHalves = kOpenHalves[static_cast<std::size_t>(mask.slotShift)];
    const std::size_t slotBits = std::size_t{1} << mask.slotShift;
    std::uint64_t expanded = 0;
    for (std::size_t w = 0; w < Words(mask); ++w) {
        std::uint64_t& word = states_[mask.firstWord + w];
        const std::uint64_t open = word & openHalves;
        if (open == 0) {
            continue;
        }
        word &= ~openHalves;
        for (std::uint64_t left = open; left != 0; left &= left - 1) {
            const std::size_t bit = w * 64 + static_cast<std::size_t>(std::countr_zero(left));
            const auto placement = static_cast<std::uint32_t>(bit >> mask.slotShift);
            const int region = static_cast<int>((bit & (slotBits - 1)) - slotBits / 2);
            opened += Expand(mask, placement, region);
            ++expanded;
        }
    }
    return expanded;
}

// The moves out of a state: a tile of the group slides into a neighbouring cell of the empty
// cell's region, which leaves the empty cell in the tile's old cell. Each child not seen before
// is marked to be expanded in the next layer; the first of a placement's regions to be reached
// gives the placement its excess.
std::uint64_t PatternDatabaseBuilder::Expand(const Mask& mask, std::uint32_t placement, int region) {
    const std::uint8_t* order =
        &orderCells_[static_cast<std::size_t>(placement) * static_cast<std::size_t>(count_)];
    std::array<std::uint8_t, PatternDatabase::kMostTiles> cells{};
    int distance = 0;
    for (int i = 0; i < count_; ++i) {
        cells[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((mask.sorted >> (4 * order[i])) & 0xF);
        distance += distances_[i][cells[static_cast<std::size_t>(i)]];
    }
    const CellMask reachable = RegionCells(mask.regions, static_cast<std::uint64_t>(region)) & ~mask.cells;
    std::uint64_t opened = 0;
    for (int i = 0; i < count_; ++i) {
        const int from = cells[static_cast<std::size_t>(i)];
        for (CellMask targets = kNeighbours[static_cast<std::size_t>(from)] & reachable; targets != 0;
             targets &= targets - 1) {
            const int to = std::countr_zero(targets);
            const CellMask childCells = mask.cells ^ (1u << from) ^ (1u << to);
            const Mask& child = masks_[maskOf_[childCells]];
            cells[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(to);
            // A step along a row passes no other cell, so the tiles keep their order.
            const std::uint32_t childPlacement =
                to - from == 1 || from - to == 1 ? placement : PlacementInMask(cells.data(), childCells);
            const int childRegion = static_cast<int>((child.regions >> (4 * from)) & 0xF);
            const std::size_t bit = static_cast<std::size_t>(childPlacement) << child.slotShift;
            std::uint64_t& word = states_[child.firstWord + bit / 64];
            const std::uint64_t slot = LoadShared(word) >> (bit % 64);
            const int half = 1 << (child.slotShift - 1);
            if (((slot >> childRegion) & 1) == 0) {
                if ((slot & ((1ull << half) - 1)) == 0) {
                    const int childDistance = distance - distances_[i][from] + distances_[i][to];
                    SetExcess(cells.data(), (depth_ + 1 - childDistance) / 2);
                }
                OrShared(word, ((1ull << childRegion) | (1ull << (childRegion + half))) << (bit % 64));
                ++opened;
            }
            cells[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(from);
        }
    }
    return opened;
}

// Sets a placement's excess, which is still 0xF: threads of a slice may set the other half of
// the byte, or this one to the same value, at the same time.
void PatternDatabaseBuilder::SetExcess(const std::uint8_t* cells, int excess) {
    const std::uint32_t index = PatternDatabase::Index(cells, count_);
    const auto stored = static_cast<std::uint8_t>(std::min(excess, 0xE));
    const int shift = 4 * static_cast<int>(index % 2);
    AndShared(excess_[index / 2], static_cast<std::uint8_t>(~((0xF ^ stored) << shift)));
}

} // namespace Game
