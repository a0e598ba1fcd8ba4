#include "game/rules/four_by_four_search.h"

#include "game/rules/cell_neighbours.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace Game {

namespace {

constexpr int kSide = 4;
constexpr int kCells = kSide * kSide;
// The direction before the first step.
constexpr int kNoStep = 4;
// The limits are looked at once per this many nodes: often enough to stop within a millisecond.
constexpr std::uint64_t kNodesBetweenChecks = 4096;

// The cell the empty cell reaches from each cell in each of kDirections (up, down, left, right); the
// opposite of direction d is d ^ 1.
constexpr auto kTargets = CellNeighbours<kSide>();

} // namespace

// The search keeps one position, its Manhattan distance and the excess of every lookup, and moves
// tiles in place. Its depth-first pass keeps a stack of its own, a level per move on the way down,
// so that it can pause before any node and go on later.
class FourByFourSearch::State {
    static constexpr int kMostLookupsOfTile = FourByFourHeuristic::kMostLookupsOfTile;
    // Lookups fetched ahead for each child: most children are cut off by the first few.
    static constexpr int kPrefetched = 3;
    // Levels made at the start: no optimal solution is longer than 80 moves.
    static constexpr std::size_t kLevelsAhead = 96;
    using Sums = std::array<int, FourByFourHeuristic::kPartitions>;
    // Kept in the search itself rather than behind a pointer, which the compiler would have to
    // read again after every store to a child.
    using LookupIndices = std::array<std::uint32_t, FourByFourHeuristic::kMostLookups>;
    using LookupValues = std::array<int, FourByFourHeuristic::kMostLookups>;

    // A move out of the current position, with the lookups of the moving tile as they will be.
    // Filled as a child is looked at, so left uninitialised.
    struct Child {
        int direction;
        int from;
        std::uint8_t tile;
        int distance;
        std::array<std::uint32_t, kMostLookupsOfTile> indices;
        std::array<int, kMostLookupsOfTile> values;
        Sums sums;
    };

    // A node on the way down: its children, and the next to try. While the search is below it,
    // the child before `next` is the move that led there, holding the node's own lookups for the
    // way back.
    struct Level {
        std::array<Child, 4> children;
        int count;
        int next;
    };

public:
    State(const FourByFourCells& cells, const FourByFourHeuristic& heuristic, const SearchLimits& limits)
        : heuristic_(heuristic), limits_(limits), cells_(cells), levels_(kLevelsAhead) {
        for (int cell = 0; cell < kCells; ++cell) {
            where_[cells_[static_cast<std::size_t>(cell)]] = static_cast<std::uint8_t>(cell);
        }
        distance_ = FourByFourHeuristic::Distance(where_);
        for (std::size_t l = 0; l < heuristic_.Lookups().size(); ++l) {
            const FourByFourHeuristic::Lookup& lookup = heuristic_.Lookups()[l];
            indices_[l] = lookup.Index(where_);
            values_[l] = lookup.database->Excess(indices_[l]);
            AddToSums(sums_, l, values_[l]);
        }
        bound_ = distance_ + 2 * *std::max_element(sums_.begin(), sums_.end());
        if (distance_ == 0) {
            outcome_ = SearchOutcome::Solved;
        }
    }

    // Passes below a bound that starts at the estimate and grows by two, each depth first from the
    // root, up to `nodes` more nodes. The same nodes in the same order however they are split into
    // steps: a step ends, and the next begins, where a node is about to be entered.
    std::optional<SearchOutcome> Step(std::uint64_t nodes) {
        if (outcome_) {
            return outcome_;
        }
        const std::uint64_t stopAt =
            nodes_ + std::min(nodes, std::numeric_limits<std::uint64_t>::max() - nodes_);
        // In locals while the step runs, which the compiler keeps in registers.
        std::uint64_t count = nodes_;
        int depth = depth_;
        int bound = bound_;
        Level* levels = levels_.data();
        while (true) {
            if (count == stopAt) {
                break;
            }
            if (++count % kNodesBetweenChecks == 0 && ShouldStop()) {
                break;
            }
            Enter(levels, depth, bound);
            // Down to the next node to enter: the next move within the bound from here, or from a
            // node above once every move from here is tried, or the root of the next pass.
            while (true) {
                Level& level = levels[depth];
                if (level.next == level.count) {
                    if (depth == 0) {
                        bound += 2;
                        break;
                    }
                    --depth;
                    Leave(levels[depth]);
                    continue;
                }
                Child& child = level.children[static_cast<std::size_t>(level.next++)];
                if (!Evaluate(child, bound - depth - 1)) {
                    continue;
                }
                Move(child.tile, where_[0], child.from);
                Swap(child);
                if (distance_ == 0) {
                    moves_ = depth + 1;
                    outcome_ = SearchOutcome::Solved;
                    break;
                }
                if (static_cast<std::size_t>(++depth) == levels_.size()) {
                    levels_.resize(levels_.size() * 2);
                    levels = levels_.data();
                }
                break;
            }
            if (outcome_) {
                break;
            }
        }
        nodes_ = count;
        depth_ = depth;
        bound_ = bound;
        return outcome_;
    }

    FourByFourSolution Result() const {
        FourByFourSolution solution;
        solution.outcome = outcome_.value_or(SearchOutcome::Solved);
        for (int depth = 0; depth < moves_; ++depth) {
            solution.steps.push_back(kDirections[static_cast<std::size_t>(Taken(depth).direction)]);
        }
        solution.nodes = nodes_;
        return solution;
    }

private:
    void AddToSums(Sums& sums, std::size_t lookup, int change) const {
        const FourByFourHeuristic::Lookup& l = heuristic_.Lookups()[lookup];
        for (int i = 0; i < l.partitionCount; ++i) {
            sums[l.partitions[static_cast<std::size_t>(i)]] += change;
        }
    }

    void Move(std::uint8_t tile, int to, int blank) {
        cells_[static_cast<std::size_t>(to)] = tile;
        cells_[static_cast<std::size_t>(blank)] = 0;
        where_[tile] = static_cast<std::uint8_t>(to);
        where_[0] = static_cast<std::uint8_t>(blank);
    }

    // Finds the child's lookup indices from the current ones and asks for the first few to be
    // fetched: the reads of all children then overlap. Nothing for a child the Manhattan distance
    // cuts off already.
    void Locate(Child& child, int limit) {
        const int blank = where_[0];
        child.distance = distance_ - PatternDatabase::Distance(child.tile, child.from) +
                         PatternDatabase::Distance(child.tile, blank);
        if (child.distance > limit) {
            return;
        }
        const FourByFourHeuristic::LookupsOfTile& ofTile = heuristic_.LookupsByTile()[child.tile];
        for (int i = 0; i < ofTile.count; ++i) {
            const std::size_t lookup = ofTile.lookups[static_cast<std::size_t>(i)];
            const FourByFourHeuristic::Lookup& l = heuristic_.Lookups()[lookup];
            child.indices[static_cast<std::size_t>(i)] = l.IndexAfterStep(
                indices_[lookup], cells_, ofTile.slots[static_cast<std::size_t>(i)], child.from, blank);
            if (i < kPrefetched) {
                l.database->Prefetch(child.indices[static_cast<std::size_t>(i)]);
            }
        }
    }

    bool Evaluate(Child& child, int limit) {
        if (child.distance > limit) {
            return false;
        }
        child.sums = sums_;
        const FourByFourHeuristic::LookupsOfTile& ofTile = heuristic_.LookupsByTile()[child.tile];
        bool within = true;
        for (int i = 0; i < ofTile.count && within; ++i) {
            const std::size_t lookup = ofTile.lookups[static_cast<std::size_t>(i)];
            const FourByFourHeuristic::Lookup& l = heuristic_.Lookups()[lookup];
            const int value = l.database->Excess(child.indices[static_cast<std::size_t>(i)]);
            child.values[static_cast<std::size_t>(i)] = value;
            for (int p = 0; p < l.partitionCount; ++p) {
                int& sum = child.sums[l.partitions[static_cast<std::size_t>(p)]];
                sum += value - values_[lookup];
                within = within && child.distance + 2 * sum <= limit;
            }
        }
        return within;
    }

    // Takes the child's indices and values, handing back the current ones for the way back.
    void Swap(Child& child) {
        const FourByFourHeuristic::LookupsOfTile& ofTile = heuristic_.LookupsByTile()[child.tile];
        for (int i = 0; i < ofTile.count; ++i) {
            const std::size_t lookup = ofTile.lookups[static_cast<std::size_t>(i)];
            std::swap(indices_[lookup], child.indices[static_cast<std::size_t>(i)]);
            std::swap(values_[lookup], child.values[static_cast<std::size_t>(i)]);
        }
        // Through a copy: swapping element by element would have to allow for the two overlapping.
        const Sums sums = sums_;
        sums_ = child.sums;
        child.sums = sums;
        std::swap(distance_, child.distance);
    }

    bool ShouldStop() {
        if (limits_.cancelled && limits_.cancelled->load(std::memory_order_relaxed)) {
            outcome_ = SearchOutcome::Cancelled;
        } else if (std::chrono::steady_clock::now() >= limits_.deadline) {
            outcome_ = SearchOutcome::OutOfTime;
        }
        return outcome_.has_value();
    }

    // The move the search took from the node at `depth` on its way down.
    const Child& Taken(int depth) const {
        const Level& level = levels_[static_cast<std::size_t>(depth)];
        return level.children[static_cast<std::size_t>(level.next - 1)];
    }

    // Lists the moves out of the node at `depth`, the position as it is: the previous direction
    // first, then the others in order; never straight back.
    void Enter(Level* levels, int depth, int bound) {
        const int previous =
            depth == 0
                ? kNoStep
                : levels[depth - 1].children[static_cast<std::size_t>(levels[depth - 1].next - 1)].direction;
        const int blank = where_[0];
        Level& level = levels[depth];
        level.count = 0;
        level.next = 0;
        for (int i = 0; i < 4; ++i) {
            const int direction = previous == kNoStep ? i : (previous + i) % 4;
            if (previous != kNoStep && direction == (previous ^ 1)) {
                continue;
            }
            const int from = kTargets[static_cast<std::size_t>(blank)][static_cast<std::size_t>(direction)];
            if (from == kOffBoard) {
                continue;
            }
            Child& child = level.children[static_cast<std::size_t>(level.count++)];
            child.direction = direction;
            child.from = from;
            child.tile = cells_[static_cast<std::size_t>(from)];
            Locate(child, bound - depth - 1);
        }
    }

    // Takes back the move the search took from `level`.
    void Leave(Level& level) {
        Child& child = level.children[static_cast<std::size_t>(level.next - 1)];
        const int blank = where_[child.tile];
        Swap(child);
        Move(child.tile, child.from, blank);
    }

    const FourByFourHeuristic& heuristic_;
    const SearchLimits limits_;
    FourByFourCells cells_;
    FourByFourWhere where_{};
    int distance_ = 0;
    LookupIndices indices_{};
    LookupValues values_{};
    Sums sums_{};
    std::vector<Level> levels_;
    int bound_ = 0;
    // Between steps: the node the next step enters first.
    int depth_ = 0;
    std::uint64_t nodes_ = 0;
    // The solution's length, once solved.
    int moves_ = 0;
    std::optional<SearchOutcome> outcome_;
};

FourByFourSearch::FourByFourSearch(const FourByFourCells& cells, const FourByFourHeuristic& heuristic,
                                   const SearchLimits& limits)
    : state_(std::make_unique<State>(cells, heuristic, limits)) {
}

FourByFourSearch::~FourByFourSearch() = default;
FourByFourSearch::FourByFourSearch(FourByFourSearch&&) noexcept = default;
FourByFourSearch& FourByFourSearch::operator=(FourByFourSearch&&) noexcept = default;

std::optional<SearchOutcome> FourByFourSearch::Step(std::uint64_t nodes) {
    return state_->Step(nodes);
}

FourByFourSolution FourByFourSearch::Result() const {
    return state_->Result();
}

FourByFourSolution SolveFourByFour(const FourByFourCells& cells, const FourByFourHeuristic& heuristic,
                                   const SearchLimits& limits) {
    FourByFourSearch search(cells, heuristic, limits);
    search.Step(std::numeric_limits<std::uint64_t>::max());
    return search.Result();
}

} // namespace Game
