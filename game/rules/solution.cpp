#include "game/rules/solution.h"

#include "game/rules/large_board_search.h"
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

// The optimal 4 x 4 solution in moves; none when the search stopped, with the reason in `stopped`.
std::optional<std::vector<Cell>> FourByFour(const Board& board, const SolveRequest& request,
                                            std::optional<SearchOutcome>& stopped) {
    const FourByFourSolution found =
        SolveFourByFour(CellValues<16>(board), *request.patterns, request.limits);
    if (found.outcome != SearchOutcome::Solved) {
        stopped = found.outcome;
        return std::nullopt;
    }
    return TouchesForSteps(board.Blank(), found.steps);
}

// The solution's touches, before they are counted.
std::optional<Solution> Touches(const Board& board, const SolveRequest& request) {
    if (board.IsComplete()) {
        Solution none;
        none.optimal = true;
        return none;
    }
    if (board.Rank() == 3) {
        return ThreeByThree(board, request.fewest);
    }
    Solution solution;
    if (board.Rank() == 4 && request.patterns != nullptr) {
        if (std::optional<std::vector<Cell>> touches = FourByFour(board, request, solution.stopped)) {
            solution.touches = std::move(*touches);
            solution.optimal = request.fewest == Fewest::Moves;
            return solution;
        }
    }
    if (board.Rank() > 4) {
        const LargeBoardSolution found = SolveLargeBoard(board, request.patterns, request.limits);
        if (found.outcome == SearchOutcome::Solved) {
            solution.touches = TouchesForSteps(board.Blank(), found.moves);
            solution.nearOptimal = true;
            return solution;
        }
        solution.stopped = found.outcome;
    }
    std::optional<std::vector<Cell>> touches = SolveTouches(board);
    if (!touches) {
        return std::nullopt;
    }
    solution.touches = std::move(*touches);
    return solution;
}

} // namespace

std::optional<Solution> FindSolution(const Board& board, const SolveRequest& request) {
    if (!IsSolvable(board)) {
        return std::nullopt;
    }
    std::optional<Solution> solution = Touches(board, request);
    if (solution) {
        // The move count, from the game's own move rule.
        Board played = board;
        for (const Cell touch : solution->touches) {
            solution->moves += static_cast<int>(played.Touch(touch).cells.size());
        }
    }
    return solution;
}

} // namespace Game
