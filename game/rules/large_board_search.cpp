#include "game/rules/large_board_search.h"

#include "game/rules/solver.h"
#include "game/rules/three_by_three_table.h"

#include <algorithm>

namespace Game {

namespace {

// The board's bottom-right block, one rank smaller, its tiles numbered as on a board of that rank.
// The top row and the left column must be home.
Board InnerBlock(const Board& board) {
    const int rank = board.Rank();
    const int inner = rank - 1;
    std::vector<int> cells;
    for (int row = 1; row < rank; ++row) {
        for (int col = 1; col < rank; ++col) {
            const int value = board.At({row, col});
            cells.push_back(value == 0 ? 0 : ((value - 1) / rank - 1) * inner + (value - 1) % rank);
        }
    }
    return Board::FromCells(inner, std::move(cells)).value();
}

} // namespace

LargeBoardSearch::LargeBoardSearch(const Board& board, const FourByFourHeuristic* patterns,
                                   const SearchLimits& limits, const RowAndColumnSearch::Limits& rowAndColumn)
    : block_(board), patterns_(patterns), limits_(limits), rowAndColumnLimits_(rowAndColumn) {
}

std::optional<SearchOutcome> LargeBoardSearch::Step(std::size_t count) {
    if (outcome_) {
        return outcome_;
    }
    if (limits_.cancelled && limits_.cancelled->load(std::memory_order_relaxed)) {
        outcome_ = SearchOutcome::Cancelled;
    } else if (std::chrono::steady_clock::now() >= limits_.deadline) {
        outcome_ = SearchOutcome::OutOfTime;
    } else if (block_.IsComplete()) {
        outcome_ = SearchOutcome::Solved;
    } else if (block_.Rank() == 3) {
        ThreeByThree();
    } else if (block_.Rank() == 4 && patterns_ != nullptr && !fourByFourGaveUp_) {
        FourByFour(count);
    } else {
        if (!rowAndColumn_) {
            rowAndColumn_.emplace(block_, rowAndColumnLimits_);
        }
        if (rowAndColumn_->Step(count)) {
            Shrink();
        }
    }
    return outcome_;
}

void LargeBoardSearch::Play(const std::vector<Direction>& moves) {
    for (const Direction move : moves) {
        block_.MoveBlankTo(Game::Step(block_.Blank(), move));
        moves_.push_back(move);
    }
}

void LargeBoardSearch::Shrink() {
    peakBytes_ = std::max(peakBytes_, rowAndColumn_->PeakBytes());
    const std::optional<std::vector<Direction>> moves = rowAndColumn_->Moves();
    rowAndColumn_.reset();
    if (!moves) {
        Play(SolveSteps(block_).value());
        outcome_ = SearchOutcome::Solved;
        return;
    }
    Play(*moves);
    block_ = InnerBlock(block_);
}

void LargeBoardSearch::FourByFour(std::size_t nodes) {
    if (!fourByFour_) {
        fourByFour_.emplace(CellValues<16>(block_), *patterns_, limits_);
    }
    const auto start = std::chrono::steady_clock::now();
    const std::optional<SearchOutcome> found = fourByFour_->Step(nodes);
    fourByFourTime_ += std::chrono::steady_clock::now() - start;
    if (found == SearchOutcome::Solved) {
        Play(fourByFour_->Result().steps);
        outcome_ = SearchOutcome::Solved;
    } else if (found) {
        outcome_ = found;
    } else if (fourByFourTime_ >= kFourByFourBudget) {
        fourByFourGaveUp_ = true;
    }
    if (outcome_ || fourByFourGaveUp_) {
        fourByFour_.reset();
    }
}

void LargeBoardSearch::ThreeByThree() {
    Play(ThreeByThreeTable::Get().SolveInMoves(CellValues<9>(block_)).value());
    outcome_ = SearchOutcome::Solved;
}

LargeBoardSolution SolveLargeBoard(const Board& board, const FourByFourHeuristic* patterns,
                                   const SearchLimits& limits,
                                   const RowAndColumnSearch::Limits& rowAndColumn) {
    LargeBoardSearch search(board, patterns, limits, rowAndColumn);
    std::optional<SearchOutcome> outcome;
    while (!(outcome = search.Step(LargeBoardSearch::kStepPlacements))) {
    }
    LargeBoardSolution solution;
    solution.outcome = *outcome;
    if (*outcome == SearchOutcome::Solved) {
        solution.moves = search.Moves();
    }
    solution.peakBytes = search.PeakBytes();
    solution.fourByFourGaveUp = search.FourByFourGaveUp();
    return solution;
}

} // namespace Game
