#include "game/rules/solver_placement.h"

#include <algorithm>
#include <optional>

namespace Game {

namespace {

// Breadth-first search over the empty cell and, when tracked, one tile's cell; the other tiles are
// interchangeable here, which keeps the search to at most 36 x 36 states.
class PlacementSearch {
public:
    PlacementSearch(const Board& board, const std::vector<bool>& locked, std::optional<int> tileCell)
        : rank_(board.Rank()), cellCount_(rank_ * rank_), locked_(locked), tracked_(tileCell.has_value()) {
        start_ = Key(CellIndex(board.Blank()), tileCell.value_or(0));
        const std::size_t states = static_cast<std::size_t>(cellCount_ * (tracked_ ? cellCount_ : 1));
        parent_.assign(states, -1);
        step_.assign(states, kUp);
    }

    // The fewest moves to a state whose blank (untracked) or tile (tracked) is on the goal cell.
    std::optional<std::vector<Direction>> Run(int goalCell) {
        parent_[static_cast<std::size_t>(start_)] = start_;
        std::vector<int> queue{start_};
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const int key = queue[head];
            const int blank = key % cellCount_;
            const int tile = key / cellCount_;
            if ((tracked_ ? tile : blank) == goalCell) {
                return PathTo(key);
            }
            for (const Direction step : kDirections) {
                const Cell target = Step({blank / rank_, blank % rank_}, step);
                if (!CheckRCValid(rank_, target) || locked_[static_cast<std::size_t>(CellIndex(target))]) {
                    continue;
                }
                const int targetIndex = CellIndex(target);
                const int next = Key(targetIndex, tracked_ && tile == targetIndex ? blank : tile);
                if (parent_[static_cast<std::size_t>(next)] < 0) {
                    parent_[static_cast<std::size_t>(next)] = key;
                    step_[static_cast<std::size_t>(next)] = step;
                    queue.push_back(next);
                }
            }
        }
        return std::nullopt;
    }

private:
    int CellIndex(Cell cell) const { return cell.row * rank_ + cell.col; }
    int Key(int blank, int tile) const { return tile * cellCount_ + blank; }

    std::vector<Direction> PathTo(int key) const {
        std::vector<Direction> path;
        for (; key != start_; key = parent_[static_cast<std::size_t>(key)]) {
            path.push_back(step_[static_cast<std::size_t>(key)]);
        }
        std::reverse(path.begin(), path.end());
        return path;
    }

    int rank_;
    int cellCount_;
    const std::vector<bool>& locked_;
    bool tracked_;
    int start_ = 0;
    std::vector<int> parent_;
    std::vector<Direction> step_;
};

bool Search(Board& board, const std::vector<bool>& locked, std::optional<int> tileCell, Cell goal,
            std::vector<Direction>& steps) {
    if (locked.size() != board.Cells().size() || !CheckRCValid(board.Rank(), goal)) {
        return false;
    }
    const std::optional<std::vector<Direction>> path =
        PlacementSearch(board, locked, tileCell).Run(goal.row * board.Rank() + goal.col);
    if (!path) {
        return false;
    }
    for (const Direction step : *path) {
        board.MoveBlankTo(Step(board.Blank(), step));
        steps.push_back(step);
    }
    return true;
}

} // namespace

bool PlaceTile(Board& board, const std::vector<bool>& locked, int tile, Cell target,
               std::vector<Direction>& steps) {
    const auto where = std::find(board.Cells().begin(), board.Cells().end(), tile);
    if (tile < 1 || where == board.Cells().end()) {
        return false;
    }
    return Search(board, locked, static_cast<int>(where - board.Cells().begin()), target, steps);
}

bool MoveBlank(Board& board, const std::vector<bool>& locked, Cell target, std::vector<Direction>& steps) {
    return Search(board, locked, std::nullopt, target, steps);
}

} // namespace Game
