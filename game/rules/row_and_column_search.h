#pragma once
// Brings home the top row and the left column of a square board in few moves: the step that shrinks a
// board by one rank (large_board_search.h). A beam search over the placements of those tiles and the empty
// cell, the other tiles being alike: each layer keeps the `width` placements one move further on
// whose estimate is lowest (the tiles' Manhattan distance, twice their linear conflicts in the row and
// in the column, and the empty cell's distance to the nearest tile still away from home), and never a
// placement kept before. The first placement with every tile home ends it, so its moves are the fewest
// the beam could see; they are not the fewest there are.
//
// The search runs in steps of a given number of expanded placements, so that a host without threads
// can spread it over frames; nothing is shared between searches.

#include "game/rules/board.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Game {

class RowAndColumnSearch {
public:
    struct Limits {
        // Placements kept per layer. Wider finds shorter solutions, taking about as much longer.
        std::size_t width = 1000;
        // Moves beyond which the search fails: twice what the longest of 100 random 6 x 6 boards
        // took. At the width above it then holds about 13 MB.
        std::size_t mostMoves = 300;
    };

    // `board` of rank 4 to 6.
    explicit RowAndColumnSearch(const Board& board, const Limits& limits);

    // Expands up to `count` placements; true once the search has ended, found or failed.
    bool Step(std::size_t count);
    bool Ended() const { return ended_; }
    // The moves of the empty cell that bring the row and the column home, once found; none while the
    // search goes on and when it failed.
    const std::optional<std::vector<Direction>>& Moves() const { return moves_; }

    // Placements expanded so far.
    std::size_t Expanded() const { return expanded_; }
    // The most memory the search has held at once: its layers, kept placements and the set of them.
    std::size_t PeakBytes() const { return peakBytes_; }

private:
    // The empty cell first, then the tiles of the row from the left, then those of the column below
    // the corner; unused places stay 0.
    using Placement = std::array<std::uint8_t, 12>;
    // A placement, kept or a candidate for the next layer: the index of the kept one it came from,
    // and the move (into kDirections) that led here.
    struct Node {
        Placement placement;
        std::uint32_t hash;
        std::uint32_t parent;
        std::uint8_t move;
    };

    // The kept placements, in blocks of a fixed size: growing never copies them, so the memory held
    // is about what they take.
    class Kept {
    public:
        std::size_t size() const { return size_; }
        const Node& operator[](std::size_t index) const { return blocks_[index / kBlock][index % kBlock]; }
        void push_back(const Node& node) {
            if (size_ % kBlock == 0) {
                blocks_.emplace_back().reserve(kBlock);
            }
            blocks_.back().push_back(node);
            ++size_;
        }
        std::size_t Bytes() const {
            return blocks_.size() * kBlock * sizeof(Node) + blocks_.capacity() * sizeof(std::vector<Node>);
        }

    private:
        static constexpr std::size_t kBlock = 4096;
        std::vector<std::vector<Node>> blocks_;
        std::size_t size_ = 0;
    };

    int Estimate(const Placement& placement) const;
    bool AllHome(const Placement& placement) const;
    // Whether the placement was kept before; `slot` is where it goes in the set if not.
    bool Find(const Node& candidate, std::size_t& slot) const;
    void Keep(const Node& candidate, std::size_t slot);
    void GrowSet();
    void Expand(std::uint32_t node);
    // The best candidates of the layer become the next one.
    void NextLayer();
    void Found(const Node& goal);
    // Frees the search's memory; `moves` none when it failed.
    void End(std::optional<std::vector<Direction>> moves);
    void NoteMemory();

    int side_;
    int tiles_;
    Limits limits_;
    // Each tile's home cell, by place.
    Placement homes_{};
    std::vector<std::array<int, 4>> neighbours_;
    // Steps between two cells, by the pair's indices.
    std::vector<std::uint8_t> distances_;
    Kept kept_;
    // Indices into kept_ plus one, 0 for a free slot; a power of two in size, at most half full.
    std::vector<std::uint32_t> set_;
    std::vector<std::uint32_t> layer_;
    std::size_t layers_ = 1;
    std::size_t nextInLayer_ = 0;
    // The next layer's placements, and their ranks: the estimate in the high half, the index low.
    std::vector<Node> candidates_;
    std::vector<std::uint64_t> ranking_;
    std::size_t expanded_ = 0;
    std::size_t peakBytes_ = 0;
    bool ended_ = false;
    std::optional<std::vector<Direction>> moves_;
};

} // namespace Game
