#include "game/rules/solution.h"

#include "game/rules/solver.h"
#include "game/rules/three_by_three_table.h"

namespace Game {

namespace {

std::optional<Solution> ThreeByThree(const Board& board, Fewest fewest) {
    const ThreeByThreeTable& table = ThreeByThreeTable::Get();
    const ThreeByThreeCells cells = CellValues<9>(board);
    Solution solution;
    solution.optimal = true;
    if (fewest == Fewest::Touches) {
        std::optional<std::vector<Cell>> touches = table.SolveInTouches(cells);
        if (!touches) {
            return std::nullopt;
        }
        solution.touches = std::move(*touches);
    } else {
        const std::optional<std::vector<Direction>> steps = table.SolveInMoves(cells);
        if (!steps) {
            return std::nullopt;
        }
        solution.touches = TouchesForSteps(board.Blank(), *steps);
    }
    return solution;
}

} // namespace

SolutionSearch::SolutionSearch(const Board& board, const SolveRequest& request)
    : board_(board), request_(request) {
    if (!IsSolvable(board_)) {
        ended_ = true;
    } else if (board_.IsComplete()) {
        Solution none;
        none.optimal = true;
        End(none);
    } else if (board_.Rank() == 4 && request_.patterns != nullptr) {
        fourByFour_.emplace(CellValues<16>(board_), *request_.patterns, request_.limits);
    } else if (board_.Rank() > 4) {
        large_.emplace(board_, request_.patterns, request_.limits);
    }
}

bool SolutionSearch::Step() {
    if (ended_) {
        return true;
    }
    if (board_.Rank() == 3) {
        End(ThreeByThree(board_, request_.fewest));
    } else if (fourByFour_) {
        const std::optional<SearchOutcome> outcome = fourByFour_->Step(FourByFourSearch::kStepNodes);
        if (!outcome) {
            return false;
        }
        if (*outcome == SearchOutcome::Solved) {
            Solution solution;
            solution.touches = TouchesForSteps(board_.Blank(), fourByFour_->Result().steps);
            solution.optimal = request_.fewest == Fewest::Moves;
            End(std::move(solution));
        } else {
            Finish(outcome);
        }
        fourByFour_.reset();
    } else if (large_) {
        const std::optional<SearchOutcome> outcome = large_->Step(LargeBoardSearch::kStepPlacements);
        if (!outcome) {
            return false;
        }
        if (*outcome == SearchOutcome::Solved) {
            Solution solution;
            solution.touches = TouchesForSteps(board_.Blank(), large_->Moves());
            solution.nearOptimal = true;
            End(std::move(solution));
        } else {
            Finish(outcome);
        }
        large_.reset();
    } else {
        Finish(std::nullopt);
    }
    return true;
}

void SolutionSearch::Finish(std::optional<SearchOutcome> stopped) {
    Solution solution;
    solution.touches = SolveTouches(board_).value();
    solution.stopped = stopped;
    End(std::move(solution));
}

void SolutionSearch::End(std::optional<Solution> solution) {
    if (solution) {
        // The move count, from the game's own move rule.
        Board played = board_;
        for (const Cell touch : solution->touches) {
            solution->moves += static_cast<int>(played.Touch(touch).cells.size());
        }
    }
    solution_ = std::move(solution);
    ended_ = true;
}

std::optional<Solution> FindSolution(const Board& board, const SolveRequest& request) {
    SolutionSearch search(board, request);
    while (!search.Step()) {
    }
    return search.Result();
}

} // namespace Game
