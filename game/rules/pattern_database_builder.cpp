#include "game/rules/pattern_database_builder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <optional>
#include <stdexcept>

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

// The tiles on three cells in a row, by their bits.
constexpr std::array<int, 8> kTilesOfThreeCells{0, 1, 1, 2, 1, 2, 2, 3};

} // namespace

PatternDatabaseBuilder::PatternDatabaseBuilder(const std::vector<int>& tiles, std::uint64_t sliceStates)
    : tiles_(tiles), count_(static_cast<int>(tiles.size())), sliceStates_(sliceStates) {
    if (!PatternDatabase::ValidTiles(tiles)) {
        throw std::invalid_argument("a pattern holds 1 to 7 different tiles numbered 1 to 15");
    }
    for (int i = 2; i <= count_; ++i) {
        orders_ *= static_cast<std::uint32_t>(i);
    }
    std::uint32_t weight = 1;
    for (int i = count_ - 1; i >= 0; --i) {
        weights_[static_cast<std::size_t>(i)] = weight;
        weight *= static_cast<std::uint32_t>(kCells - i);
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
    MakeOrders();
    Start();
}

void PatternDatabaseBuilder::MakeMasks() {
    CellMask home = 0;
    for (const int tile : tiles_) {
        home |= 1u << (tile - 1);
    }
    const bool oddHome = OddCells(home, false);
    std::array<std::size_t, 2> ofParity{};
    for (CellMask cells = 0; cells <= kAllCells; ++cells) {
        if (std::popcount(cells) == count_) {
            ++ofParity[OddCells(cells, oddHome) ? 1 : 0];
        }
    }
    masks_ = PageArray<Mask>(ofParity[0] + ofParity[1]);
    firstOddMask_ = ofParity[0];
    std::array<std::size_t, 2> next{0, firstOddMask_};
    for (CellMask cells = 0; cells <= kAllCells; ++cells) {
        if (std::popcount(cells) != count_) {
            continue;
        }
        Mask& mask = masks_[next[OddCells(cells, oddHome) ? 1 : 0]++];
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
        mask.regionCount = static_cast<int>(rank);
    }
    maskOf_ = PageArray<std::uint16_t>(std::size_t{1} << kCells);
    mapWords_ = (orders_ + 63) / 64;
    std::size_t words = 0;
    for (std::size_t m = 0; m < masks_.size(); ++m) {
        masks_[m].firstWord = words;
        words += 2 * static_cast<std::size_t>(masks_[m].regionCount) * mapWords_;
        maskOf_[masks_[m].cells] = static_cast<std::uint16_t>(m);
    }
    states_ = PageArray<std::uint64_t>(words);
}

std::size_t PatternDatabaseBuilder::JumpSlot(std::uint32_t placement, int place, bool down, int over) const {
    const std::size_t slot = static_cast<std::size_t>(placement) * static_cast<std::size_t>(count_) +
                             static_cast<std::size_t>(place);
    return (slot * 2 + (down ? 1 : 0)) * 3 + static_cast<std::size_t>(over - 1);
}

// Every order of the tiles over a mask's cells, numbered by the Rank of the tiles' places among the
// mask's sorted cells. PatternDatabase::Index counts for
// each tile the cells below it not taken by the tiles before it: the cells below less the tiles
// before it that are below it, and the second part depends on the order alone. A step across
// rows passes the 1 to 3 tiles on the cells between, whose places shift by one.
void PatternDatabaseBuilder::MakeOrders() {
    const auto count = static_cast<std::size_t>(count_);
    orderPlaces_.resize(orders_ * count);
    orderIndex_.resize(orders_);
    jumps_ = PageArray<std::uint16_t>(orders_ * count * 2 * 3);
    std::array<std::uint8_t, PatternDatabase::kMostTiles> places{};
    std::iota(places.begin(), places.begin() + count_, std::uint8_t{0});
    do {
        const std::uint32_t placement = PatternDatabase::Rank(places.data(), count_, count_);
        std::uint32_t ordered = 0;
        for (std::size_t i = 0; i < count; ++i) {
            orderPlaces_[placement * count + i] = places[i];
            for (std::size_t j = 0; j < i; ++j) {
                ordered += places[j] < places[i] ? weights_[i] : 0;
            }
        }
        orderIndex_[placement] = ordered;
        for (int i = 0; i < count_; ++i) {
            const int place = places[static_cast<std::size_t>(i)];
            for (const bool down : {false, true}) {
                for (int over = 1; over <= 3; ++over) {
                    const int target = down ? place + over : place - over;
                    if (target < 0 || target >= count_) {
                        continue;
                    }
                    std::array<std::uint8_t, PatternDatabase::kMostTiles> moved = places;
                    for (std::uint8_t& other : moved) {
                        if (down && other > place && other <= target) {
                            --other;
                        } else if (!down && other < place && other >= target) {
                            ++other;
                        }
                    }
                    moved[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(target);
                    jumps_[JumpSlot(placement, place, down, over)] =
                        static_cast<std::uint16_t>(PatternDatabase::Rank(moved.data(), count_, count_));
                }
            }
        }
    } while (std::next_permutation(places.begin(), places.begin() + count_));
}

void PatternDatabaseBuilder::Start() {
    CellMask occupied = 0;
    for (const int tile : tiles_) {
        occupied |= 1u << (tile - 1);
    }
    std::array<std::uint8_t, PatternDatabase::kMostTiles> places{};
    std::array<std::uint8_t, PatternDatabase::kMostTiles> cells{};
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        cells[i] = static_cast<std::uint8_t>(tiles_[i] - 1);
        places[i] = static_cast<std::uint8_t>(std::popcount(occupied & ((1u << cells[i]) - 1)));
    }
    const Mask& mask = masks_[maskOf_[occupied]];
    const int region = static_cast<int>((mask.regions >> (4 * kBlankHome)) & 0xF);
    const std::uint32_t placement = PatternDatabase::Rank(places.data(), count_, count_);
    Seen(mask, region, placement / 64) |= 1ull << (placement % 64);
    Open(mask, region, placement / 64) |= 1ull << (placement % 64);
    StoreExcess(PatternDatabase::Index(cells.data(), count_), 0);
}

bool PatternDatabaseBuilder::Step() {
    if (done_) {
        return true;
    }
    std::uint64_t expanded = 0;
    while (expanded < sliceStates_ && nextMask_ < LayerEnd()) {
        expanded += ExpandMask(masks_[nextMask_++]);
    }
    expanded_ += expanded;
    if (nextMask_ < LayerEnd()) {
        return false;
    }
    if (!opened_) {
        done_ = true;
        states_ = {};
        masks_ = {};
        maskOf_ = {};
        orderPlaces_ = {};
        orderIndex_ = {};
        jumps_ = {};
        return true;
    }
    ++depth_;
    opened_ = false;
    nextMask_ = (depth_ & 1) == 0 ? 0 : firstOddMask_;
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

// The moves out of a mask's states lead to masks of the other parity, so its open maps can be
// cleared word by word as they are expanded.
std::uint64_t PatternDatabaseBuilder::ExpandMask(const Mask& mask) {
    std::optional<MaskMoves> moves;
    std::uint64_t expanded = 0;
    for (int region = 0; region < mask.regionCount; ++region) {
        for (std::size_t w = 0; w < mapWords_; ++w) {
            std::uint64_t& word = Open(mask, region, w);
            const std::uint64_t open = word;
            if (open == 0) {
                continue;
            }
            word = 0;
            if (!moves) {
                MakeMoves(mask, moves.emplace());
            }
            expanded += static_cast<std::uint64_t>(std::popcount(open));
            const auto first = static_cast<std::size_t>(moves->regionStart[static_cast<std::size_t>(region)]);
            const auto last =
                static_cast<std::size_t>(moves->regionStart[static_cast<std::size_t>(region) + 1]);
            for (std::size_t m = first; m < last; ++m) {
                const Move& move = moves->moves[m];
                if (move.over == 0) {
                    OpenAlongRow(mask, move, w, open);
                    continue;
                }
                for (std::uint64_t left = open; left != 0; left &= left - 1) {
                    OpenAcrossRows(mask, move,
                                   static_cast<std::uint32_t>(w * 64) +
                                       static_cast<std::uint32_t>(std::countr_zero(left)));
                }
            }
        }
    }
    return expanded;
}

void PatternDatabaseBuilder::MakeMoves(const Mask& mask, MaskMoves& out) const {
    int count = 0;
    for (int region = 0; region <= PatternDatabase::kMostTiles; ++region) {
        out.regionStart[static_cast<std::size_t>(region)] = count;
        const CellMask reachable =
            RegionCells(mask.regions, static_cast<std::uint64_t>(region)) & ~mask.cells;
        for (int place = 0; place < count_ && region < mask.regionCount; ++place) {
            const int from = static_cast<int>((mask.sorted >> (4 * place)) & 0xF);
            for (CellMask targets = kNeighbours[static_cast<std::size_t>(from)] & reachable; targets != 0;
                 targets &= targets - 1) {
                Move& move = out.moves[static_cast<std::size_t>(count++)];
                move.to = std::countr_zero(targets);
                move.from = from;
                move.place = place;
                move.child = &masks_[maskOf_[mask.cells ^ (1u << from) ^ (1u << move.to)]];
                move.region = static_cast<int>((move.child->regions >> (4 * from)) & 0xF);
                // A step along a row passes no other cell, so the tiles keep their order; one
                // across rows passes the tiles on the three cells between.
                move.down = move.to > from;
                move.over = move.to - from == kSide || from - move.to == kSide
                                ? kTilesOfThreeCells[(mask.cells >> (std::min(from, move.to) + 1)) & 7]
                                : 0;
            }
        }
    }
    out.regionStart[PatternDatabase::kMostTiles + 1] = count;
}

// A move that keeps the tiles' order, from the placements of one word of an open map: each child
// is the placement of the same number in the mask the move leads to, and is opened unless seen.
void PatternDatabaseBuilder::OpenAlongRow(const Mask& mask, const Move& move, std::size_t word,
                                          std::uint64_t placements) {
    const std::uint64_t fresh = placements & ~Seen(*move.child, move.region, word);
    if (fresh == 0) {
        return;
    }
    for (std::uint64_t first = Mark(*move.child, move.region, word, fresh); first != 0; first &= first - 1) {
        const auto placement =
            static_cast<std::uint32_t>(word * 64) + static_cast<std::uint32_t>(std::countr_zero(first));
        SetExcess(mask, move, placement, placement);
    }
}

// A move across rows over tiles, which changes their order: one placement at a time.
void PatternDatabaseBuilder::OpenAcrossRows(const Mask& mask, const Move& move, std::uint32_t placement) {
    const std::uint32_t child = jumps_[JumpSlot(placement, move.place, move.down, move.over)];
    const std::size_t word = child / 64;
    const std::uint64_t bit = 1ull << (child % 64);
    if ((Seen(*move.child, move.region, word) & bit) == 0 && Mark(*move.child, move.region, word, bit) != 0) {
        SetExcess(mask, move, placement, child);
    }
}

// Marks placements of a word seen and open with the empty cell in `region`; gives those of them
// none of whose regions had been seen, which get their excess.
std::uint64_t PatternDatabaseBuilder::Mark(const Mask& mask, int region, std::size_t word,
                                           std::uint64_t placements) {
    std::uint64_t seenAnywhere = 0;
    for (int other = 0; other < mask.regionCount; ++other) {
        seenAnywhere |= Seen(mask, other, word);
    }
    Seen(mask, region, word) |= placements;
    Open(mask, region, word) |= placements;
    opened_ = true;
    return placements & ~seenAnywhere;
}

// The excess of the placement `child` that a move from `placement` reaches first, in the next
// layer. PatternDatabase::Index is the tiles' cells weighted less what the order alone gives.
void PatternDatabaseBuilder::SetExcess(const Mask& mask, const Move& move, std::uint32_t placement,
                                       std::uint32_t child) {
    const std::uint8_t* places =
        &orderPlaces_[static_cast<std::size_t>(placement) * static_cast<std::size_t>(count_)];
    std::uint32_t weighted = 0;
    int distance = 0;
    for (int i = 0; i < count_; ++i) {
        const int cell =
            places[i] == move.place ? move.to : static_cast<int>((mask.sorted >> (4 * places[i])) & 0xF);
        weighted += weights_[static_cast<std::size_t>(i)] * static_cast<std::uint32_t>(cell);
        distance += distances_[i][cell];
    }
    StoreExcess(weighted - orderIndex_[child], (depth_ + 1 - distance) / 2);
}

void PatternDatabaseBuilder::StoreExcess(std::uint32_t index, int excess) {
    const auto stored = static_cast<unsigned>(std::min(excess, 0xE));
    std::uint8_t& byte = excess_[index / 2];
    const unsigned shift = 4 * (index % 2);
    byte = static_cast<std::uint8_t>((byte & ~(0xFu << shift)) | (stored << shift));
}

} // namespace Game
