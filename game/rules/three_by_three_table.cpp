#include "game/rules/three_by_three_table.h"

#include "game/rules/cell_neighbours.h"

#include <limits>
#include <unordered_map>

namespace Game {

namespace {

constexpr int kSide = 3;
constexpr int kCells = kSide * kSide;
// 9!: positions are indexed by their rank among all permutations of 0..8; half of them are reached.
constexpr std::size_t kPermutations = 362880;
constexpr std::uint8_t kUnreached = std::numeric_limits<std::uint8_t>::max();

// A position packed as nine 4-bit values, cell i at bits 4i, and the empty cell's index above them.
using Packed = std::uint64_t;
constexpr int kBlankShift = 4 * kCells;

int ValueAt(Packed packed, int cell) {
    return static_cast<int>((packed >> (4 * cell)) & 0xF);
}

int BlankOf(Packed packed) {
    return static_cast<int>(packed >> kBlankShift);
}

Packed Pack(const ThreeByThreeCells& cells) {
    Packed packed = 0;
    for (int cell = 0; cell < kCells; ++cell) {
        const int value = cells[static_cast<std::size_t>(cell)];
        packed |= static_cast<Packed>(value) << (4 * cell);
        if (value == 0) {
            packed |= static_cast<Packed>(cell) << kBlankShift;
        }
    }
    return packed;
}

// Bits set in each 9-bit mask: a table, since the portable build has no population count instruction.
constexpr std::array<std::uint8_t, 1u << kCells> kBitCounts = [] {
    std::array<std::uint8_t, 1u << kCells> counts{};
    for (unsigned mask = 1; mask < counts.size(); ++mask) {
        counts[mask] = static_cast<std::uint8_t>(counts[mask >> 1] + (mask & 1));
    }
    return counts;
}();

// Lexicographic rank of the permutation: each value counts the smaller values not used before it.
std::size_t RankOf(Packed packed) {
    std::size_t rank = 0;
    unsigned used = 0;
    for (int cell = 0; cell < kCells; ++cell) {
        const int value = ValueAt(packed, cell);
        const int smallerUnused = value - kBitCounts[used & ((1u << value) - 1)];
        rank = rank * static_cast<std::size_t>(kCells - cell) + static_cast<std::size_t>(smallerUnused);
        used |= 1u << value;
    }
    return rank;
}

bool IsPermutation(const ThreeByThreeCells& cells) {
    unsigned seen = 0;
    for (const std::uint8_t value : cells) {
        if (value >= kCells || (seen & (1u << value)) != 0) {
            return false;
        }
        seen |= 1u << value;
    }
    return true;
}

// The direction before the first step.
constexpr int kNoStep = 4;

// The cell the empty cell reaches from each cell in each of kDirections (up, down, left, right); the
// opposite of direction d is d ^ 1.
constexpr auto kTargets = CellNeighbours<kSide>();

// The position after the empty cell steps once in a direction, or none at the edge.
std::optional<Packed> StepBlank(Packed packed, int direction) {
    const int blank = BlankOf(packed);
    const int target = kTargets[static_cast<std::size_t>(blank)][static_cast<std::size_t>(direction)];
    if (target == kOffBoard) {
        return std::nullopt;
    }
    const Packed value = static_cast<Packed>(ValueAt(packed, target));
    Packed moved = packed & ~(Packed{0xF} << (4 * target)) & ~(Packed{0xF} << kBlankShift);
    moved |= value << (4 * blank);
    moved |= static_cast<Packed>(target) << kBlankShift;
    return moved;
}

Packed SolvedPosition() {
    ThreeByThreeCells cells{};
    for (int cell = 0; cell + 1 < kCells; ++cell) {
        cells[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(cell + 1);
    }
    return Pack(cells);
}

// Breadth-first from the solved position. A touch of run length k is k steps of the empty cell in one
// direction taken as one edge; with `touches` false every edge is a single step.
std::vector<std::uint8_t> Distances(bool touches) {
    std::vector<std::uint8_t> distance(kPermutations, kUnreached);
    std::vector<Packed> queue;
    queue.reserve(kPermutations / 2);
    queue.push_back(SolvedPosition());
    distance[RankOf(queue.front())] = 0;
    // The queue holds the positions in order of distance; `layerEnd` ends those one step nearer.
    std::uint8_t next = 1;
    for (std::size_t head = 0, layerEnd = 1; head < queue.size(); ++head) {
        if (head == layerEnd) {
            layerEnd = queue.size();
            ++next;
        }
        const Packed position = queue[head];
        for (int direction = 0; direction < 4; ++direction) {
            for (std::optional<Packed> moved = StepBlank(position, direction); moved;
                 moved = touches ? StepBlank(*moved, direction) : std::nullopt) {
                std::uint8_t& reached = distance[RankOf(*moved)];
                if (reached == kUnreached) {
                    reached = next;
                    queue.push_back(*moved);
                }
            }
        }
    }
    return distance;
}

// Among the fewest-move solutions, the fewest touches. A touch is a run of steps in one direction, so
// a step costs a touch when its direction differs from the step before. Memoised per position and
// last direction; the recursion is as deep as the solution is long (at most 31 moves).
class FewestTouchesAmongFewestMoves {
public:
    explicit FewestTouchesAmongFewestMoves(const std::vector<std::uint8_t>& moves) : moves_(moves) {}

    std::vector<Direction> Path(Packed position) {
        std::vector<Direction> steps;
        for (int last = kNoStep; moves_[RankOf(position)] != 0;) {
            const Choice best = BestStep(position, last);
            steps.push_back(kDirections[static_cast<std::size_t>(best.direction)]);
            position = best.moved;
            last = best.direction;
        }
        return steps;
    }

private:
    struct Choice {
        int direction;
        Packed moved;
        int touches;
    };

    Choice BestStep(Packed position, int last) {
        const int remaining = moves_[RankOf(position)];
        Choice best{kNoStep, position, std::numeric_limits<int>::max()};
        for (int direction = 0; direction < 4; ++direction) {
            const std::optional<Packed> moved = StepBlank(position, direction);
            if (!moved || moves_[RankOf(*moved)] != remaining - 1) {
                continue;
            }
            const int touches = Touches(*moved, direction) + (direction != last ? 1 : 0);
            if (touches < best.touches) {
                best = {direction, *moved, touches};
            }
        }
        return best;
    }

    int Touches(Packed position, int last) {
        if (moves_[RankOf(position)] == 0) {
            return 0;
        }
        const std::size_t key = RankOf(position) * (kNoStep + 1) + static_cast<std::size_t>(last);
        if (const auto found = memo_.find(key); found != memo_.end()) {
            return found->second;
        }
        const int touches = BestStep(position, last).touches;
        memo_.emplace(key, touches);
        return touches;
    }

    const std::vector<std::uint8_t>& moves_;
    std::unordered_map<std::size_t, int> memo_;
};

// Among the fewest-touch solutions, the fewest single-tile moves.
class FewestMovesAmongFewestTouches {
public:
    explicit FewestMovesAmongFewestTouches(const std::vector<std::uint8_t>& touches) : touches_(touches) {}

    std::vector<Cell> Path(Packed position) {
        std::vector<Cell> touched;
        while (touches_[RankOf(position)] != 0) {
            position = BestTouch(position).moved;
            touched.push_back({BlankOf(position) / kSide, BlankOf(position) % kSide});
        }
        return touched;
    }

private:
    struct Choice {
        Packed moved;
        int moves;
    };

    Choice BestTouch(Packed position) {
        const int remaining = touches_[RankOf(position)];
        Choice best{position, std::numeric_limits<int>::max()};
        for (int direction = 0; direction < 4; ++direction) {
            int length = 1;
            for (std::optional<Packed> moved = StepBlank(position, direction); moved;
                 moved = StepBlank(*moved, direction), ++length) {
                if (touches_[RankOf(*moved)] != remaining - 1) {
                    continue;
                }
                const int moves = length + Moves(*moved);
                if (moves < best.moves) {
                    best = {*moved, moves};
                }
            }
        }
        return best;
    }

    int Moves(Packed position) {
        const std::size_t key = RankOf(position);
        if (touches_[key] == 0) {
            return 0;
        }
        if (const auto found = memo_.find(key); found != memo_.end()) {
            return found->second;
        }
        const int moves = BestTouch(position).moves;
        memo_.emplace(key, moves);
        return moves;
    }

    const std::vector<std::uint8_t>& touches_;
    std::unordered_map<std::size_t, int> memo_;
};

std::optional<int> Lookup(const std::vector<std::uint8_t>& table, const ThreeByThreeCells& cells) {
    if (!IsPermutation(cells)) {
        return std::nullopt;
    }
    const std::uint8_t distance = table[RankOf(Pack(cells))];
    if (distance == kUnreached) {
        return std::nullopt;
    }
    return distance;
}

} // namespace

const ThreeByThreeTable& ThreeByThreeTable::Get() {
    static const ThreeByThreeTable table = Build();
    return table;
}

ThreeByThreeTable ThreeByThreeTable::Build() {
    ThreeByThreeTable table;
    table.moves_ = Distances(false);
    table.touches_ = Distances(true);
    return table;
}

std::optional<int> ThreeByThreeTable::Moves(const ThreeByThreeCells& cells) const {
    return Lookup(moves_, cells);
}

std::optional<int> ThreeByThreeTable::Touches(const ThreeByThreeCells& cells) const {
    return Lookup(touches_, cells);
}

std::optional<std::vector<Direction>> ThreeByThreeTable::SolveInMoves(const ThreeByThreeCells& cells) const {
    if (!Moves(cells)) {
        return std::nullopt;
    }
    return FewestTouchesAmongFewestMoves(moves_).Path(Pack(cells));
}

std::optional<std::vector<Cell>> ThreeByThreeTable::SolveInTouches(const ThreeByThreeCells& cells) const {
    if (!Touches(cells)) {
        return std::nullopt;
    }
    return FewestMovesAmongFewestTouches(touches_).Path(Pack(cells));
}

} // namespace Game
