#include "game/rules/row_and_column_search.h"

#include <algorithm>
#include <cstring>

namespace Game {

namespace {

// The opposite of kDirections[d] is kDirections[d ^ 1].
constexpr int kNoMove = 4;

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

// Two placements are equal, compared as two words.
bool SamePlacement(const std::array<std::uint8_t, 12>& a, const std::array<std::uint8_t, 12>& b) {
    std::uint64_t lowA = 0;
    std::uint64_t lowB = 0;
    std::uint32_t highA = 0;
    std::uint32_t highB = 0;
    std::memcpy(&lowA, a.data(), sizeof lowA);
    std::memcpy(&lowB, b.data(), sizeof lowB);
    std::memcpy(&highA, a.data() + sizeof lowA, sizeof highA);
    std::memcpy(&highB, b.data() + sizeof lowB, sizeof highB);
    return lowA == lowB && highA == highB;
}

std::uint32_t Hash(const std::array<std::uint8_t, 12>& placement) {
    std::uint64_t low = 0;
    std::uint32_t high = 0;
    std::memcpy(&low, placement.data(), sizeof low);
    std::memcpy(&high, placement.data() + sizeof low, sizeof high);
    const std::uint64_t hash = (low ^ (static_cast<std::uint64_t>(high) << 29)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::uint32_t>(hash >> 32);
}

} // namespace

RowAndColumnSearch::RowAndColumnSearch(const Board& board, const Limits& limits)
    : side_(board.Rank()), tiles_(2 * side_ - 1), limits_(limits) {
    const int cells = side_ * side_;
    neighbours_.resize(static_cast<std::size_t>(cells));
    distances_.resize(static_cast<std::size_t>(cells * cells));
    for (int cell = 0; cell < cells; ++cell) {
        for (int other = 0; other < cells; ++other) {
            distances_[static_cast<std::size_t>(cell * cells + other)] = static_cast<std::uint8_t>(
                std::abs(cell / side_ - other / side_) + std::abs(cell % side_ - other % side_));
        }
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
    set_.assign(std::size_t{1} << 14, 0);
    const Node root{start, Hash(start), 0, kNoMove};
    std::size_t slot = 0;
    Find(root, slot);
    Keep(root, slot);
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
    const std::size_t cells = neighbours_.size();
    const std::uint8_t* fromBlank = &distances_[placement[0] * cells];
    int distance = 0;
    int nearest = side_ * 2;
    std::array<int, kMaxRank> inRow;
    std::array<int, kMaxRank> inColumn;
    inRow.fill(-1);
    inColumn.fill(-1);
    for (int place = 1; place <= tiles_; ++place) {
        const int cell = placement[static_cast<std::size_t>(place)];
        const int home = homes_[static_cast<std::size_t>(place)];
        distance += distances_[static_cast<std::size_t>(cell) * cells + static_cast<std::size_t>(home)];
        if (cell != home) {
            nearest = std::min<int>(nearest, fromBlank[cell]);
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

bool RowAndColumnSearch::Find(const Node& candidate, std::size_t& slot) const {
    const std::size_t mask = set_.size() - 1;
    for (slot = candidate.hash & mask; set_[slot] != 0; slot = (slot + 1) & mask) {
        const Node& node = kept_[set_[slot] - 1];
        if (node.hash == candidate.hash && SamePlacement(node.placement, candidate.placement)) {
            return true;
        }
    }
    return false;
}

void RowAndColumnSearch::Keep(const Node& candidate, std::size_t slot) {
    kept_.push_back(candidate);
    set_[slot] = static_cast<std::uint32_t>(kept_.size());
}

void RowAndColumnSearch::GrowSet() {
    std::vector<std::uint32_t> old(set_.size() * 2, 0);
    old.swap(set_);
    const std::size_t mask = set_.size() - 1;
    for (const std::uint32_t entry : old) {
        if (entry != 0) {
            std::size_t slot = kept_[entry - 1].hash & mask;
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
        Node child{from.placement, 0, node, static_cast<std::uint8_t>(d)};
        const auto moved = std::find(child.placement.begin() + 1, child.placement.begin() + 1 + tiles_,
                                     static_cast<std::uint8_t>(to));
        if (moved != child.placement.begin() + 1 + tiles_) {
            *moved = static_cast<std::uint8_t>(blank);
        }
        child.placement[0] = static_cast<std::uint8_t>(to);
        if (AllHome(child.placement)) {
            Found(child);
            return;
        }
        child.hash = Hash(child.placement);
        std::size_t slot = 0;
        if (Find(child, slot)) {
            continue;
        }
        // Ranked by the estimate, then by the order they came in.
        ranking_.push_back(static_cast<std::uint64_t>(Estimate(child.placement)) << 32 | candidates_.size());
        candidates_.push_back(child);
    }
}

void RowAndColumnSearch::NextLayer() {
    if (layers_++ == limits_.mostMoves) {
        End(std::nullopt);
        return;
    }
    layer_.clear();
    nextInLayer_ = 0;
    // The best `width` are sorted first; the others only if placements met twice leave room.
    const auto best =
        ranking_.begin() + static_cast<std::ptrdiff_t>(std::min(limits_.width, ranking_.size()));
    std::nth_element(ranking_.begin(), best, ranking_.end());
    std::sort(ranking_.begin(), best);
    for (auto ranked = ranking_.begin(); ranked != ranking_.end() && layer_.size() < limits_.width;
         ++ranked) {
        if (ranked == best) {
            std::sort(best, ranking_.end());
        }
        if (2 * (kept_.size() + 1) > set_.size()) {
            GrowSet();
        }
        const Node& candidate = candidates_[*ranked & 0xFFFFFFFFu];
        std::size_t slot = 0;
        // Two moves may lead to one placement within a layer: it is kept once.
        if (!Find(candidate, slot)) {
            layer_.push_back(static_cast<std::uint32_t>(kept_.size()));
            Keep(candidate, slot);
        }
    }
    NoteMemory();
    candidates_.clear();
    ranking_.clear();
    if (layer_.empty()) {
        End(std::nullopt);
    }
}

void RowAndColumnSearch::Found(const Node& goal) {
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
    ranking_ = {};
}

void RowAndColumnSearch::NoteMemory() {
    const std::size_t bytes = kept_.Bytes() + set_.capacity() * sizeof(std::uint32_t) +
                              layer_.capacity() * sizeof(std::uint32_t) +
                              candidates_.capacity() * sizeof(Node) +
                              ranking_.capacity() * sizeof(std::uint64_t) + distances_.capacity();
    peakBytes_ = std::max(peakBytes_, bytes);
}

} // namespace Game
