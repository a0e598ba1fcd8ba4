#pragma once
// Builds one PatternDatabase in slices: breadth-first over the group's placements and the regions
// the empty cell can reach between them, layer by layer of moves of the group's tiles, the frontier
// kept in the table of states itself (two bits a state) instead of queues. Each Step does one slice
// of about a millisecond, and the build may be left between any two: a caller without threads
// steps it once a frame, a worker thread in a loop that it leaves when told to. Dropping the
// builder frees all it holds. One builder uses one thread.
//
// The states of a layer are those of placements whose distance has the layer's parity (every move
// changes it by one), so that the states a layer opens never lie among those it expands. The
// placements of one set of occupied cells (a mask) are numbered by the order of the tiles over its
// cells, which a step along a row keeps: such a step is taken for 64 placements at a time.
//
// Memory while building: the database's own 4 bits a placement, about 4.4 bits a placement for the
// states (3.2 MB for six tiles) and 0.5 MB of tables, held by the builder until the build is done
// on pages that then go back to the system.

#include "game/rules/page_array.h"
#include "game/rules/pattern_database.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Game {

class PatternDatabaseBuilder {
public:
    // States a slice expands before it stops at the end of a mask: about a millisecond.
    static constexpr std::uint64_t kSliceStates = 1 << 15;

    // `tiles` as for PatternDatabase::Build; a slice ends once it has expanded `sliceStates` states
    // (or more, up to the end of the mask it is at).
    explicit PatternDatabaseBuilder(const std::vector<int>& tiles, std::uint64_t sliceStates = kSliceStates);

    // One slice; true once the database is complete (and for every call after).
    bool Step();
    bool Done() const { return done_; }
    // The database, once Done(); the builder is empty afterwards.
    PatternDatabase Take();

    // States expanded so far: every state once in a whole build.
    std::uint64_t Expanded() const { return expanded_; }

private:
    // The placements of one mask and their states: for each region of the empty cell, a bit map
    // of the placements seen with the empty cell there, then one of those still to expand.
    struct Mask {
        std::uint32_t cells = 0;
        // The cells in increasing order, 4 bits each from the lowest.
        std::uint32_t sorted = 0;
        // Each free cell's region, 4 bits a cell, the regions numbered in the order of their lowest
        // cells.
        std::uint64_t regions = 0;
        int regionCount = 0;
        std::size_t firstWord = 0;
    };

    // A move out of a mask's states: the tile on one of its cells slides into a neighbouring cell
    // of the empty cell's region, which leaves the empty cell in the tile's old cell.
    struct Move {
        // The mask the move leads to, and the empty cell's region there.
        const Mask* child = nullptr;
        int region = 0;
        // The moving tile's place among the mask's sorted cells, and its cells.
        int place = 0;
        int from = 0;
        int to = 0;
        // A step across rows over 1 to 3 tiles changes the tiles' order (JumpSlot); others keep it.
        bool down = false;
        int over = 0;
    };
    // A mask's moves, those of each region side by side. Each pair of a tile's cell and a free
    // neighbour belongs to the free cell's region, so there are at most four per tile.
    struct MaskMoves {
        std::array<Move, PatternDatabase::kMostTiles * 4> moves{};
        std::array<int, PatternDatabase::kMostTiles + 2> regionStart{};
    };

    void MakeMasks();
    void MakeOrders();
    void Start();
    std::uint64_t ExpandMask(const Mask& mask);
    void MakeMoves(const Mask& mask, MaskMoves& out) const;
    void OpenAlongRow(const Mask& mask, const Move& move, std::size_t word, std::uint64_t placements);
    void OpenAcrossRows(const Mask& mask, const Move& move, std::uint32_t placement);
    std::uint64_t Mark(const Mask& mask, int region, std::size_t word, std::uint64_t placements);
    void SetExcess(const Mask& mask, const Move& move, std::uint32_t placement, std::uint32_t child);
    void StoreExcess(std::uint32_t index, int excess);
    std::size_t JumpSlot(std::uint32_t placement, int place, bool down, int over) const;
    // The word of a mask's map: of the placements seen with the empty cell in `region`, or with it
    // open there.
    std::uint64_t& Seen(const Mask& mask, int region, std::size_t word) {
        return states_[mask.firstWord + (2 * static_cast<std::size_t>(region)) * mapWords_ + word];
    }
    std::uint64_t& Open(const Mask& mask, int region, std::size_t word) {
        return states_[mask.firstWord + (2 * static_cast<std::size_t>(region) + 1) * mapWords_ + word];
    }
    std::size_t LayerEnd() const { return (depth_ & 1) == 0 ? firstOddMask_ : masks_.size(); }

    std::vector<int> tiles_;
    int count_ = 0;
    std::uint64_t sliceStates_ = kSliceStates;
    // Placements of one mask (count_!), and the words of one of its maps.
    std::uint32_t orders_ = 1;
    std::size_t mapWords_ = 1;
    std::vector<std::uint8_t> excess_;
    PageArray<std::uint64_t> states_;
    // The masks, those of the even layers first; `maskOf_` finds one from its cells.
    PageArray<Mask> masks_;
    PageArray<std::uint16_t> maskOf_;
    std::size_t firstOddMask_ = 0;
    // For each placement of a mask: each tile's place among the mask's sorted cells, the part of
    // PatternDatabase::Index that the order alone gives, and the placement after the tile on each
    // place steps across rows over 1 to 3 tiles (JumpSlot).
    std::vector<std::uint8_t> orderPlaces_;
    std::vector<std::uint32_t> orderIndex_;
    PageArray<std::uint16_t> jumps_;
    std::array<std::uint32_t, PatternDatabase::kMostTiles> weights_{};
    std::uint8_t distances_[PatternDatabase::kMostTiles][PatternDatabase::kCells]{};

    // The layer being expanded, the first of its masks that the next slice expands, and whether
    // the layer has opened any state so far.
    int depth_ = 0;
    std::size_t nextMask_ = 0;
    bool opened_ = false;
    std::uint64_t expanded_ = 0;
    bool done_ = false;
};

} // namespace Game
