#include "game/rules/solver_optimal.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace Game {

namespace {

constexpr int kSide = 3;
constexpr int kFound = -1;
// No solvable 3 x 3 position needs more moves; a search past it means the block was not solvable.
constexpr int kMostMoves = 31;

// Extra moves forced by tiles that sit in their home line in the wrong order: each tile that has to
// leave the line to let the others pass costs two moves. The tiles that may stay are a longest
// increasing run of home positions, so the rest must leave.
int LineConflicts(const std::array<int, kSide>& homePositions, int count) {
    std::array<int, kSide> longest{};
    int best = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        longest[i] = 1;
        for (std::size_t j = 0; j < i; ++j) {
            if (homePositions[j] < homePositions[i]) {
                longest[i] = std::max(longest[i], longest[j] + 1);
            }
        }
        best = std::max(best, longest[i]);
    }
    return 2 * (count - best);
}

constexpr int kValues = 9;
constexpr int kLineCodes = kValues * kValues * kValues;

// The conflicts of every possible content of every line, looked up during the search: entries 0..2
// are rows, 3..5 columns; a line's content is coded as its three values in base 9.
using ConflictTables = std::array<std::array<std::uint8_t, kLineCodes>, 2 * kSide>;

const ConflictTables& ConflictTable() {
    static const ConflictTables tables = [] {
        ConflictTables built{};
        for (int entry = 0; entry < 2 * kSide; ++entry) {
            const bool isRow = entry < kSide;
            const int line = entry % kSide;
            for (int code = 0; code < kLineCodes; ++code) {
                std::array<int, kSide> homes{};
                int count = 0;
                for (int i = 0, rest = code; i < kSide; ++i, rest /= kValues) {
                    // Base-9 digits come out last cell first.
                    const int value = rest % kValues;
                    if (value != 0 && (isRow ? (value - 1) / kSide : (value - 1) % kSide) == line) {
                        homes[static_cast<std::size_t>(count++)] =
                            isRow ? (value - 1) % kSide : (value - 1) / kSide;
                    }
                }
                std::reverse(homes.begin(), homes.begin() + count);
                built[static_cast<std::size_t>(entry)][static_cast<std::size_t>(code)] =
                    static_cast<std::uint8_t>(LineConflicts(homes, count));
            }
        }
        return built;
    }();
    return tables;
}

// IDA* over the block. The lower bound, Manhattan distance plus linear conflicts, is kept up to date
// move by move: a move changes one tile's distance and the conflicts of the two lines it crosses.
class Search {
public:
    explicit Search(const std::array<int, 9>& cells) : cells_(cells) {
        blank_ = static_cast<int>(std::find(cells_.begin(), cells_.end(), 0) - cells_.begin());
        for (int i = 0; i < kSide * kSide; ++i) {
            distance_ += Distance(cells_[static_cast<std::size_t>(i)], i);
        }
        for (int line = 0; line < kSide; ++line) {
            rowConflicts_[static_cast<std::size_t>(line)] = Conflicts(line, true);
            columnConflicts_[static_cast<std::size_t>(line)] = Conflicts(line, false);
        }
    }

    std::optional<std::vector<Direction>> Run() {
        for (int bound = Estimate(); bound <= kMostMoves;) {
            const int next = Visit(0, bound, std::nullopt);
            if (next == kFound) {
                return path_;
            }
            bound = next;
        }
        return std::nullopt;
    }

private:
    static int Distance(int value, int cell) {
        if (value == 0) {
            return 0;
        }
        return std::abs((value - 1) / kSide - cell / kSide) + std::abs((value - 1) % kSide - cell % kSide);
    }

    int Conflicts(int line, bool isRow) const {
        int code = 0;
        for (int i = 0; i < kSide; ++i) {
            code = code * kValues +
                   cells_[static_cast<std::size_t>(isRow ? line * kSide + i : i * kSide + line)];
        }
        return ConflictTable()[static_cast<std::size_t>(isRow ? line : kSide + line)]
                              [static_cast<std::size_t>(code)];
    }

    int Estimate() const {
        int conflicts = 0;
        for (int line = 0; line < kSide; ++line) {
            conflicts += rowConflicts_[static_cast<std::size_t>(line)] +
                         columnConflicts_[static_cast<std::size_t>(line)];
        }
        return distance_ + conflicts;
    }

    // Moves the empty cell to `target`, updating the bound's parts.
    void MoveBlank(int target) {
        const int value = cells_[static_cast<std::size_t>(target)];
        distance_ += Distance(value, blank_) - Distance(value, target);
        std::swap(cells_[static_cast<std::size_t>(blank_)], cells_[static_cast<std::size_t>(target)]);
        // A tile moving between rows keeps its place among its column's tiles, and the other way round.
        const bool vertical = blank_ / kSide != target / kSide;
        auto& conflicts = vertical ? rowConflicts_ : columnConflicts_;
        for (const int cell : {blank_, target}) {
            const int line = vertical ? cell / kSide : cell % kSide;
            conflicts[static_cast<std::size_t>(line)] = Conflicts(line, vertical);
        }
        blank_ = target;
    }

    // Depth-first search below the bound: kFound, or the smallest estimate that exceeded it.
    int Visit(int depth, int bound, std::optional<Direction> previous) {
        const int estimate = Estimate();
        if (estimate == 0) {
            return kFound;
        }
        if (depth + estimate > bound) {
            return depth + estimate;
        }
        int smallest = std::numeric_limits<int>::max();
        for (const Direction step : kDirections) {
            if (previous && step == Opposite(*previous)) {
                continue;
            }
            const int from = blank_;
            const Cell target = Step({from / kSide, from % kSide}, step);
            if (!CheckRCValid(kSide, target)) {
                continue;
            }
            MoveBlank(target.row * kSide + target.col);
            path_.push_back(step);
            const int result = Visit(depth + 1, bound, step);
            if (result == kFound) {
                return kFound;
            }
            path_.pop_back();
            MoveBlank(from);
            smallest = std::min(smallest, result);
        }
        return smallest;
    }

    std::array<int, 9> cells_;
    int blank_ = 0;
    int distance_ = 0;
    std::array<int, kSide> rowConflicts_{};
    std::array<int, kSide> columnConflicts_{};
    std::vector<Direction> path_;
};

} // namespace

std::optional<std::vector<Direction>> SolveThreeByThree(const std::array<int, 9>& cells) {
    return Search(cells).Run();
}

} // namespace Game
