#include "game/rules/solver.h"

#include "game/rules/solver_placement.h"
#include "game/rules/three_by_three_table.h"

#include <array>

namespace Game {

namespace {

constexpr int kBlockSide = 3;

void Lock(std::vector<bool>& locked, int rank, Cell cell, bool value = true) {
    locked[static_cast<std::size_t>(cell.row * rank + cell.col)] = value;
}

// Applies a fixed move of the empty cell that the caller knows to be legal.
void Play(Board& board, Direction step, std::vector<Direction>& steps) {
    board.MoveBlankTo(Step(board.Blank(), step));
    steps.push_back(step);
}

// Places a line of tiles on their home cells, one at a time but for the last two: the last tile
// cannot reach its corner without moving the one before it. So the last tile goes to the second-last
// home and the second-last tile is parked beside it, towards the unsolved part; two moves of the
// empty cell from the corner then slide both home. The second-last tile is first sent two cells
// inward and held there, since once the last tile is in place a tile left in the corner could not get
// out; that cell is inside the unsolved part, so holding it leaves no other dead end. `inward` points
// from the line into the unsolved part.
bool PlaceLine(Board& board, std::vector<bool>& locked, const std::vector<Cell>& homes, Direction inward,
               std::vector<Direction>& steps) {
    const int rank = board.Rank();
    for (std::size_t i = 0; i + 2 < homes.size(); ++i) {
        if (!PlaceTile(board, locked, HomeNumber(rank, homes[i]), homes[i], steps)) {
            return false;
        }
        Lock(locked, rank, homes[i]);
    }
    const Cell second = homes[homes.size() - 2];
    const Cell last = homes.back();
    const int secondTile = HomeNumber(rank, second);
    const int lastTile = HomeNumber(rank, last);
    if (board.At(second) != secondTile || board.At(last) != lastTile) {
        const Cell away = Step(Step(second, inward), inward);
        const Cell parking = Step(second, inward);
        const Direction alongLine = inward == kDown ? kLeft : kUp;
        if (!PlaceTile(board, locked, secondTile, away, steps)) {
            return false;
        }
        Lock(locked, rank, away);
        if (!PlaceTile(board, locked, lastTile, second, steps)) {
            return false;
        }
        Lock(locked, rank, away, false);
        Lock(locked, rank, second);
        if (!PlaceTile(board, locked, secondTile, parking, steps)) {
            return false;
        }
        Lock(locked, rank, parking);
        if (!MoveBlank(board, locked, last, steps)) {
            return false;
        }
        Play(board, alongLine, steps);
        Play(board, inward, steps);
        Lock(locked, rank, parking, false);
    }
    Lock(locked, rank, second);
    Lock(locked, rank, last);
    return true;
}

// Solves the top row, then the left column, of the unsolved block until a 3 x 3 block is left.
bool ReduceToBlock(Board& board, std::vector<Direction>& steps) {
    const int rank = board.Rank();
    std::vector<bool> locked(board.Cells().size(), false);
    for (int first = 0; rank - first > kBlockSide; ++first) {
        std::vector<Cell> row;
        for (int col = first; col < rank; ++col) {
            row.push_back({first, col});
        }
        std::vector<Cell> column;
        for (int r = first + 1; r < rank; ++r) {
            column.push_back({r, first});
        }
        if (!PlaceLine(board, locked, row, kDown, steps) ||
            !PlaceLine(board, locked, column, kRight, steps)) {
            return false;
        }
    }
    return true;
}

// Solves the bottom-right 3 x 3 block, whose cells hold exactly the tiles that belong there.
bool SolveBlock(Board& board, std::vector<Direction>& steps) {
    const int rank = board.Rank();
    const int offset = rank - kBlockSide;
    ThreeByThreeCells block{};
    for (int row = 0; row < kBlockSide; ++row) {
        for (int col = 0; col < kBlockSide; ++col) {
            const int value = board.At({offset + row, offset + col});
            if (value == 0) {
                continue;
            }
            const int homeRow = (value - 1) / rank - offset;
            const int homeCol = (value - 1) % rank - offset;
            if (homeRow < 0 || homeCol < 0) {
                return false;
            }
            block[static_cast<std::size_t>(row * kBlockSide + col)] =
                static_cast<std::uint8_t>(homeRow * kBlockSide + homeCol + 1);
        }
    }
    const std::optional<std::vector<Direction>> blockSteps = ThreeByThreeTable::Get().SolveInMoves(block);
    if (!blockSteps) {
        return false;
    }
    for (const Direction step : *blockSteps) {
        Play(board, step, steps);
    }
    return true;
}

} // namespace

bool IsSolvable(const Board& board) {
    // Parity of the permutation that takes each value to its home cell, the empty cell counting as
    // the last value: every slide swaps two entries and moves the empty cell one cell, so the two
    // parities change together and must agree on a solvable board.
    const int rank = board.Rank();
    const int cellCount = rank * rank;
    std::vector<int> target(board.Cells().size());
    for (std::size_t i = 0; i < target.size(); ++i) {
        const int value = board.Cells()[i];
        target[i] = value == 0 ? cellCount - 1 : value - 1;
    }
    int swaps = 0;
    for (std::size_t i = 0; i < target.size(); ++i) {
        while (target[i] != static_cast<int>(i)) {
            std::swap(target[i], target[static_cast<std::size_t>(target[i])]);
            ++swaps;
        }
    }
    const Cell blank = board.Blank();
    const int blankDistance = (rank - 1 - blank.row) + (rank - 1 - blank.col);
    return (swaps + blankDistance) % 2 == 0;
}

std::optional<std::vector<Direction>> SolveSteps(const Board& board) {
    if (!IsSolvable(board)) {
        return std::nullopt;
    }
    Board work = board;
    std::vector<Direction> steps;
    if (!ReduceToBlock(work, steps) || !SolveBlock(work, steps) || !work.IsComplete()) {
        return std::nullopt;
    }
    return steps;
}

std::vector<Cell> TouchesForSteps(Cell blank, const std::vector<Direction>& steps) {
    std::vector<Direction> kept;
    for (const Direction step : steps) {
        if (!kept.empty() && kept.back() == Opposite(step)) {
            kept.pop_back();
        } else {
            kept.push_back(step);
        }
    }
    std::vector<Cell> touches;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        blank = Step(blank, kept[i]);
        if (i + 1 == kept.size() || kept[i + 1] != kept[i]) {
            touches.push_back(blank);
        }
    }
    return touches;
}

std::optional<std::vector<Cell>> SolveTouches(const Board& board) {
    const std::optional<std::vector<Direction>> steps = SolveSteps(board);
    if (!steps) {
        return std::nullopt;
    }
    return TouchesForSteps(board.Blank(), *steps);
}

} // namespace Game
