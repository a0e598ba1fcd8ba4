#pragma once
// Builds one PatternDatabase in slices: breadth-first over the group's placements and the regions
// the empty cell can reach between them, layer by layer of moves of the group's tiles, with the
// frontier kept in the table of states itself (two bits a state) rather than in queues. Each call
// of Step does one slice, a few milliseconds of work, and the build can be left between any two:
// a caller without threads steps it once a frame, a worker thread in a loop that it leaves when
// told to; dropping the builder frees everything but nothing else.
//
// The states of a layer are those of placements whose distance has the layer's parity, and their
// moves lead to placements of the other parity, so the threads of a slice write only into the
// next layer's half of the table while they read their own; they share it with relaxed atomic
// operations.
//
// Memory while building: the database's own 4 bits a placement and about 2.3 bits a placement for
// the states (3.3 MB for six tiles), held by the builder and freed with it.

#include "game/rules/pattern_database.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Game {

class PatternDatabaseBuilder {
public:
    // States a slice expands on each of its threads before it stops at the next mask of cells.
    static constexpr std::uint64_t kSliceStates = 1 << 15;

    // `tiles` as for PatternDatabase::Build; `threads` share every slice, 1 starting none.
    explicit PatternDatabaseBuilder(const std::vector<int>& tiles, int threads = 1);

    // One slice; true once the database is complete (and for every call after).
    bool Step();
    bool Done() const { return done_; }
    // The database, once Done(); the builder is empty afterwards.
    PatternDatabase Take();

    // States expanded so far: every state once in a whole build.
    std::uint64_t Expanded() const { return expanded_; }

private:
    // The placements of one set of occupied cells: their states lie side by side, one slot per
    // placement, the slot's low half the regions seen, its high half the regions still to expand.
    struct Mask {
        std::uint32_t cells = 0;
        // The cells in increasing order, 4 bits each from the lowest.
        std::uint32_t sorted = 0;
        // Each cell's region: 4 bits a cell, the regions numbered in the order of their lowest cells.
        std::uint64_t regions = 0;
        std::size_t firstWord = 0;
        // log2 of the slot's bits: twice the regions, rounded up to a power of two.
        int slotShift = 0;
    };

    void MakeMasks();
    void MakeOrders();
    void Start();
    void RunSlice();
    // The moves out of the states of one mask, those of each region of the empty cell side by side:
    // a tile of the group slides into a neighbouring cell of the region, which leaves the empty cell in
    // the tile's old cell. Every (tile cell, free cell) pair belongs to the region of the free cell, so
    // a mask has at most four moves per tile.
    struct MaskMoves {
        struct Move {
            std::size_t firstWord = 0;
            int slotShift = 0;
            // The empty cell's region after the move, in the mask it leads to.
            int region = 0;
            // The moving tile's place among the mask's sorted cells, and its cells.
            int place = 0;
            int from = 0;
            int to = 0;
            // A step across rows over 1 to 3 tiles (JumpSlot's `down` and `over`), or none.
            bool jumps = false;
            bool down = false;
            int over = 0;
        };
        std::array<Move, PatternDatabase::kMostTiles * 4> moves{};
        std::array<int, PatternDatabase::kMostTiles + 2> regionStart{};
    };

    void MakeMoves(const Mask& mask, MaskMoves& out) const;
    std::uint64_t ExpandMask(const Mask& mask, std::uint64_t& opened);
    bool Open(const Mask& mask, std::uint32_t placement, const MaskMoves::Move& move);
    void SetExcess(const std::uint8_t* cells, int excess);
    std::uint32_t OrderNumber(const std::uint8_t* places) const;
    std::size_t JumpSlot(std::uint32_t placement, int place, bool down, int over) const;
    std::size_t Words(const Mask& mask) const;

    std::vector<int> tiles_;
    int count_ = 0;
    int threads_ = 1;
    // Placements of one mask: count_!.
    std::uint32_t orders_ = 1;
    std::vector<std::uint8_t> excess_;
    std::vector<std::uint64_t> states_;
    // The masks, those of the even layers' placements first; `maskOf_` finds one from its cells.
    std::vector<Mask> masks_;
    std::vector<std::uint16_t> maskOf_;
    std::size_t firstOddMask_ = 0;
    // Each placement of a mask as the place in the mask's sorted cells of each tile, and the
    // placement after each tile's step across rows over 1 to 3 tiles (JumpSlot).
    std::vector<std::uint8_t> orderPlaces_;
    std::vector<std::uint16_t> jumps_;
    std::uint8_t distances_[PatternDatabase::kMostTiles][PatternDatabase::kCells]{};

    // The layer being expanded, and where its next slice starts among its masks.
    int depth_ = 0;
    std::atomic<std::size_t> nextMask_{0};
    std::size_t layerEnd_ = 0;
    std::atomic<std::uint64_t> opened_{0};
    std::atomic<std::uint64_t> expandedInSlice_{0};
    std::uint64_t expanded_ = 0;
    bool done_ = false;
};

} // namespace Game
