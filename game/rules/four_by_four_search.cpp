#include "game/rules/four_by_four_search.h"

#include "game/rules/cell_neighbours.h"

#include <algorithm>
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

// The search keeps one position, its Manhattan distance and the excess of every lookup, and moves
// tiles in place.
class Search {
    static constexpr int kMostLookups = FourByFourHeuristic::kMostLookupsOfTile;
    // Lookups fetched ahead for each child: most children are cut off by the first few.
    static constexpr int kPrefetched = 3;
    using Sums = std::array<int, FourByFourHeuristic::kPartitions>;

    // A move out of the current position, with the lookups of the moving tile as they will be.
    // Filled as a child is looked at, so left uninitialised.
    struct Child {
        int direction;
        int from;
        std::uint8_t tile;
        int distance;
        std::array<std::uint32_t, kMostLookups> indices;
        std::array<int, kMostLookups> values;
        Sums sums;
    };

public:
    Search(const FourByFourCells& cells, const FourByFourHeuristic& heuristic, const SearchLimits& limits)
        : heuristic_(heuristic), limits_(limits), cells_(cells), indices_(heuristic.Lookups().size()),
          values_(heuristic.Lookups().size()) {
        for (int cell = 0; cell < kCells; ++cell) {
            where_[cells_[static_cast<std::size_t>(cell)]] = static_cast<std::uint8_t>(cell);
        }
        distance_ = FourByFourHeuristic::Distance(where_);
        for (std::size_t l = 0; l < values_.size(); ++l) {
            const FourByFourHeuristic::Lookup& lookup = heuristic_.Lookups()[l];
            indices_[l] = lookup.Index(where_);
            values_[l] = lookup.database->Excess(indices_[l]);
            AddToSums(sums_, l, values_[l]);
        }
    }

    FourByFourSolution Run() {
        FourByFourSolution solution;
        if (distance_ != 0) {
            for (int bound = distance_ + 2 * *std::max_element(sums_.begin(), sums_.end());; bound += 2) {
                if (Visit(0, bound, kNoStep)) {
                    for (const int direction : path_) {
                        solution.steps.push_back(kDirections[static_cast<std::size_t>(direction)]);
                    }
                    break;
                }
                if (stopped_) {
                    solution.outcome = *stopped_;
                    break;
                }
            }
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

    // Finds where the child's lookups are, with the tile moved for a moment, and asks for them to be
    // fetched: the reads of all children then overlap.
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
        std::swap(sums_, child.sums);
        std::swap(distance_, child.distance);
    }

    bool ShouldStop() {
        if (limits_.cancelled && limits_.cancelled->load(std::memory_order_relaxed)) {
            stopped_ = SearchOutcome::Cancelled;
        } else if (std::chrono::steady_clock::now() >= limits_.deadline) {
            stopped_ = SearchOutcome::OutOfTime;
        }
        return stopped_.has_value();
    }

    // Depth-first below the bound from a position that is not solved and lies within it; true when
    // solved, with the moves in path_.
    bool Visit(int depth, int bound, int previous) {
        if (++nodes_ % kNodesBetweenChecks == 0 && ShouldStop()) {
            return false;
        }
        const int blank = where_[0];
        std::array<Child, 4> children;
        int count = 0;
        for (int i = 0; i < 4; ++i) {
            // The previous direction first, then the others in order; never straight back.
            const int direction = previous == kNoStep ? i : (previous + i) % 4;
            if (previous != kNoStep && direction == (previous ^ 1)) {
                continue;
            }
            const int from = kTargets[static_cast<std::size_t>(blank)][static_cast<std::size_t>(direction)];
            if (from == kOffBoard) {
                continue;
            }
            Child& child = children[static_cast<std::size_t>(count++)];
            child.direction = direction;
            child.from = from;
            child.tile = cells_[static_cast<std::size_t>(from)];
            Locate(child, bound - depth - 1);
        }
        for (int i = 0; i < count; ++i) {
            Child& child = children[static_cast<std::size_t>(i)];
            if (!Evaluate(child, bound - depth - 1)) {
                continue;
            }
            Move(child.tile, blank, child.from);
            Swap(child);
            path_.push_back(child.direction);
            if (distance_ == 0 || Visit(depth + 1, bound, child.direction)) {
                return true;
            }
            path_.pop_back();
            Swap(child);
            Move(child.tile, child.from, blank);
            if (stopped_) {
                return false;
            }
        }
        return false;
    }

    const FourByFourHeuristic& heuristic_;
    const SearchLimits& limits_;
    FourByFourCells cells_;
    FourByFourWhere where_{};
    int distance_ = 0;
    std::vector<std::uint32_t> indices_;
    std::vector<int> values_;
    Sums sums_{};
    std::vector<int> path_;
    std::uint64_t nodes_ = 0;
    std::optional<SearchOutcome> stopped_;
};

} // namespace

FourByFourSolution SolveFourByFour(const FourByFourCells& cells, const FourByFourHeuristic& heuristic,
                                   const SearchLimits& limits) {
    return Search(cells, heuristic, limits).Run();
}

} // namespace Game
