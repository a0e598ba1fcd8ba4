#include "game/rules/row_and_column_search.h"

#include <algorithm>
#include <cstring>

namespace Game {

namespace {

// The opposite of kDirections[d] is kDirections[d ^ 1].
constexpr int kNoMove = 4;

int CellDistance(int side, int a, int b) {
    const int rows = a / side - b / side;
    const int cols = a % side - b % side;
    return (rows < 0 ? -rows : rows) + (cols < 0 ? -cols : cols);
}

// How many of the values must leave their line so that the rest stand in order: the values less the
// longest increasing run among them. Each of them costs two moves beyond the Manhattan distance.
int Conflicts(const std::array<int, kMaxRank>& values, int count) {
    std::array<int, kMaxRank> longestEndingAt{};
    int longest = 0;
    for (int i = 0; i < count; ++i) {
        int& here = longestEndingAt[static_cast<std::size_t>(i)];
        here = 1;
        for (int j = 0; j < i; ++j) {
            if (values[static_cast<std::size_t>(j)] < values[static_cast<std::size_t>(i)]) {
                here = std::max(here, longestEndingAt[static_cast<std::size_t>(j)] + 1);
            }
        }
        longest = std::max(longest, here);
    }
    return count - longest;
}

std::uint64_t Hash(const std::array<std::uint8_t, 12>& placement) {
    std::uint64_t low = 0;
    std::uint32_t high = 0;
    std::memcpy(&low, placement.data(), sizeof low);
    std::memcpy(&high, placement.data() + sizeof low, sizeof high);
    std::uint64_t hash = (low ^ (static_cast<std::uint64_t>(high) << 29)) * 0x9E3779B97F4A7C15ull;
    return hash ^ (hash >> 31);
}

} // namespace

RowAndColumnSearch::RowAndColumnSearch(const Board& board, const Limits& limits)
    : side_(board.Rank()), tiles_(2 * side_ - 1), limits_(limits) {
    const int cells = side_ * side_;
    neighbours_.resize(static_cast<std::size_t>(cells));
    for (int cell = 0; cell < cells; ++cell) {
        for (std::size_t d = 0; d < kDirections.size(); ++d) {
            const Cell next = Game::Step({cell / side_, cell % side_}, kDirections[d]);
            neighbours_[static_cast<std::size_t>(cell)][d] =
                CheckRCValid(side_, next) ? next.row * side_ + next.col : -1;
        }
    }
    Placement start{};
    start[0] = static_cast<std::uint8_t>(board.Blank().row * side_ + board.Blank().col);
    for (int place = 1; place <= tiles_; ++place) {
        const int home = place <= side_ ? place - 1 : (place - side_) * side_;
        homes_[static_cast<std::size_t>(place)] = static_cast<std::uint8_t>(home);
        const int tile = home + 1;
        const auto at = std::find(board.Cells().begin(), board.Cells().end(), tile);
        start[static_cast<std::size_t>(place)] = static_cast<std::uint8_t>(at - board.Cells().begin());
    }
    if (AllHome(start)) {
        ended_ = true;
        moves_.emplace();
        return;
    }
    set_.assign(1024, 0);
    std::size_t slot = 0;
    Find(start, slot);
    Keep(Candidate{start, 0, kNoMove, 0, 0}, slot);
    layer_.push_back(0);
    NoteMemory();
}

bool RowAndColumnSearch::Step(std::size_t count) {
    for (std::size_t done = 0; !ended_ && done < count; ++done) {
        if (nextInLayer_ == layer_.size()) {
            NextLayer();
            if (ended_) {
                break;
            }
        }
        Expand(layer_[nextInLayer_++]);
        ++expanded_;
    }
    NoteMemory();
    return ended_;
}

int RowAndColumnSearch::Estimate(const Placement& placement) const {
    const int blank = placement[0];
    int distance = 0;
    int nearest = side_ * 2;
    std::array<int, kMaxRank> inRow;
    std::array<int, kMaxRank> inColumn;
    inRow.fill(-1);
    inColumn.fill(-1);
    for (int place = 1; place <= tiles_; ++place) {
        const int cell = placement[static_cast<std::size_t>(place)];
        const int home = homes_[static_cast<std::size_t>(place)];
        distance += CellDistance(side_, cell, home);
        if (cell != home) {
            nearest = std::min(nearest, CellDistance(side_, cell, blank));
        }
        // Tiles of the row standing in it, by column, and tiles of the column standing in it, by row,
        // each with the place it belongs in; the corner tile is in both.
        if (place <= side_ && cell < side_) {
            inRow[static_cast<std::size_t>(cell)] = home;
        }
        if ((place == 1 || place > side_) && cell % side_ == 0) {
            inColumn[static_cast<std::size_t>(cell / side_)] = home / side_;
        }
    }
    int conflicts = 0;
    for (const std::array<int, kMaxRank>* line : {&inRow, &inColumn}) {
        std::array<int, kMaxRank> values{};
        int count = 0;
        for (const int value : *line) {
            if (value >= 0) {
                values[static_cast<std::size_t>(count++)] = value;
            }
        }
        conflicts += Conflicts(values, count);
    }
    // Nothing moves home before the empty cell comes next to a tile that is away.
    return distance + 2 * conflicts + nearest - 1;
}

bool RowAndColumnSearch::AllHome(const Placement& placement) const {
    return std::equal(placement.begin() + 1, placement.begin() + 1 + tiles_, homes_.begin() + 1);
}

std::optional<std::uint32_t> RowAndColumnSearch::Find(const Placement& placement, std::size_t& slot) const {
    const std::size_t mask = set_.size() - 1;
    for (slot = Hash(placement) & mask; set_[slot] != 0; slot = (slot + 1) & mask) {
        if (kept_[set_[slot] - 1].placement == placement) {
            return set_[slot] - 1;
        }
    }
    return std::nullopt;
}

void RowAndColumnSearch::Keep(const Candidate& candidate, std::size_t slot) {
    kept_.push_back(Node{candidate.placement, candidate.parent, candidate.move});
    set_[slot] = static_cast<std::uint32_t>(kept_.size());
}

void RowAndColumnSearch::GrowSet() {
    std::vector<std::uint32_t> old(set_.size() * 2, 0);
    old.swap(set_);
    const std::size_t mask = set_.size() - 1;
    for (const std::uint32_t entry : old) {
        if (entry != 0) {
            std::size_t slot = Hash(kept_[entry - 1].placement) & mask;
            while (set_[slot] != 0) {
                slot = (slot + 1) & mask;
            }
            set_[slot] = entry;
        }
    }
}

void RowAndColumnSearch::Expand(std::uint32_t node) {
    const Node& from = kept_[node];
    const int blank = from.placement[0];
    for (std::size_t d = 0; d < kDirections.size(); ++d) {
        const int to = neighbours_[static_cast<std::size_t>(blank)][d];
        if (to < 0 || (from.move != kNoMove && d == (from.move ^ 1u))) {
            continue;
        }
        Candidate child{from.placement, node, static_cast<std::uint8_t>(d), 0,
                        static_cast<std::uint32_t>(candidates_.size())};
        const auto moved =
            std::find(child.placement.begin() + 1, child.placement.begin() + 1 + tiles_, static_cast<std::uint8_t>(to));
        if (moved != child.placement.begin() + 1 + tiles_) {
            *moved = static_cast<std::uint8_t>(blank);
        }
        child.placement[0] = static_cast<std::uint8_t>(to);
        if (AllHome(child.placement)) {
            Found(child);
            return;
        }
        std::size_t slot = 0;
        if (Find(child.placement, slot)) {
            continue;
        }
        child.estimate = Estimate(child.placement);
        candidates_.push_back(child);
    }
}

void RowAndColumnSearch::NextLayer() {
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
        return a.estimate != b.estimate ? a.estimate < b.estimate : a.order < b.order;
    });
    layer_.clear();
    nextInLayer_ = 0;
    for (const Candidate& candidate : candidates_) {
        if (layer_.size() == limits_.width) {
            break;
        }
        if (kept_.size() >= limits_.mostKept) {
            End(std::nullopt);
            return;
        }
        if (2 * (kept_.size() + 1) > set_.size()) {
            GrowSet();
        }
        std::size_t slot = 0;
        // Two moves may lead to one placement within a layer: it is kept once.
        if (!Find(candidate.placement, slot)) {
            layer_.push_back(static_cast<std::uint32_t>(kept_.size()));
            Keep(candidate, slot);
        }
    }
    NoteMemory();
    candidates_.clear();
    if (layer_.empty()) {
        End(std::nullopt);
    }
}

void RowAndColumnSearch::Found(const Candidate& goal) {
    std::vector<Direction> moves{kDirections[goal.move]};
    for (std::uint32_t node = goal.parent; node != 0; node = kept_[node].parent) {
        moves.push_back(kDirections[kept_[node].move]);
    }
    std::reverse(moves.begin(), moves.end());
    End(std::move(moves));
}

void RowAndColumnSearch::End(std::optional<std::vector<Direction>> moves) {
    moves_ = std::move(moves);
    ended_ = true;
    NoteMemory();
    kept_ = {};
    set_ = {};
    layer_ = {};
    candidates_ = {};
}

void RowAndColumnSearch::NoteMemory() {
    const std::size_t bytes = kept_.capacity() * sizeof(Node) + set_.capacity() * sizeof(std::uint32_t) +
                              layer_.capacity() * sizeof(std::uint32_t) +
                              candidates_.capacity() * sizeof(Candidate);
    peakBytes_ = std::max(peakBytes_, bytes);
}

} // namespace Game
