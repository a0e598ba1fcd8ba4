#include "game/rules/board.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace Game {

Board::Board(int rank, std::vector<int> cells, Cell blank)
    : rank_(rank), cells_(std::move(cells)), blank_(blank) {
}

Board Board::Solved(int rank) {
    rank = std::clamp(rank, kMinRank, kMaxRank);
    std::vector<int> cells(static_cast<std::size_t>(rank * rank));
    for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
        cells[i] = static_cast<int>(i) + 1;
    }
    return Board(rank, std::move(cells), {rank - 1, rank - 1});
}

std::optional<Board> Board::FromCells(int rank, std::vector<int> cells) {
    if (!IsSupportedRank(rank) || cells.size() != static_cast<std::size_t>(rank * rank)) {
        return std::nullopt;
    }
    std::vector<bool> seen(cells.size(), false);
    std::size_t blank = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int value = cells[i];
        if (value < 0 || static_cast<std::size_t>(value) >= cells.size() ||
            seen[static_cast<std::size_t>(value)]) {
            return std::nullopt;
        }
        seen[static_cast<std::size_t>(value)] = true;
        if (value == 0) {
            blank = i;
        }
    }
    const int blankIndex = static_cast<int>(blank);
    return Board(rank, std::move(cells), {blankIndex / rank, blankIndex % rank});
}

bool Board::IsComplete() const {
    return CountTilesAtHome() == rank_ * rank_ - 1;
}

int Board::CountTilesAtHome() const {
    int count = 0;
    for (int row = 0; row < rank_; ++row) {
        for (int col = 0; col < rank_; ++col) {
            const Cell cell{row, col};
            if (At(cell) == HomeNumber(rank_, cell)) {
                ++count;
            }
        }
    }
    return count;
}

bool Board::MoveBlankTo(Cell neighbour) {
    if (!CheckRCValid(rank_, neighbour) ||
        std::abs(neighbour.row - blank_.row) + std::abs(neighbour.col - blank_.col) != 1) {
        return false;
    }
    std::swap(cells_[Index(blank_)], cells_[Index(neighbour)]);
    blank_ = neighbour;
    return true;
}

MovingRun Board::Touch(Cell touched) {
    if (!CheckRCValid(rank_, touched)) {
        return {};
    }
    MovingRun run = SelectMovingRun(rank_, touched, blank_);
    // The run slides one cell towards the empty cell, which is the same as the empty cell stepping
    // the other way along the run until it reaches the touched cell.
    if (run) {
        while (blank_ != touched) {
            MoveBlankTo(Step(blank_, Opposite(run.dir)));
        }
    }
    return run;
}

} // namespace Game
