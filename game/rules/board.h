#pragma once
// The puzzle's pure rules: a rank x rank grid of numbered tiles with one empty cell, addressed by
// (row, col) with row 0 at the top. Nothing here knows about the engine; the tile components mirror
// this state.

#include "game/rules/board_moves.h"
#include "game/rules/direction.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Game {

inline constexpr int kMinRank = 3;
inline constexpr int kMaxRank = 6;

constexpr bool IsSupportedRank(int rank) {
    return rank >= kMinRank && rank <= kMaxRank;
}

// True when the cell lies on a board of this rank.
constexpr bool CheckRCValid(int rank, int row, int col) {
    return row >= 0 && row < rank && col >= 0 && col < rank;
}
constexpr bool CheckRCValid(int rank, Cell cell) {
    return CheckRCValid(rank, cell.row, cell.col);
}

// The tile number that belongs in a cell on the solved board.
constexpr int HomeNumber(int rank, Cell cell) {
    return rank * cell.row + cell.col + 1;
}

class Board {
public:
    // The solved board: tile rank*row+col+1 in each cell, the empty cell at the bottom right. A rank
    // outside 3..6 is taken as the nearest supported one; callers check ranks they read from outside.
    static Board Solved(int rank);
    // Builds a board from row-major values (0 = the empty cell); none unless the values are a
    // permutation of 0 .. rank*rank-1 for a supported rank.
    static std::optional<Board> FromCells(int rank, std::vector<int> cells);

    int Rank() const { return rank_; }
    // The value in a cell: a tile number, or 0 for the empty cell. The cell must be on the board.
    int At(Cell cell) const { return cells_.at(Index(cell)); }
    Cell Blank() const { return blank_; }
    const std::vector<int>& Cells() const { return cells_; }

    // The win test: every tile stands on its home cell (the empty cell then is at the bottom right).
    bool IsComplete() const;
    // Tiles standing on their home cells; the empty cell never counts.
    int CountTilesAtHome() const;

    // Slides the tile of an orthogonal neighbour of the empty cell into it. False, and no change,
    // when the cell is not such a neighbour.
    bool MoveBlankTo(Cell neighbour);

    // The move rule: a touch on a tile in line with the empty cell slides it and every tile between
    // it and the empty cell one cell towards the empty cell, and the empty cell takes the touched
    // cell. Gives the run that slid, or an empty run, and no change, for any other cell.
    MovingRun Touch(Cell touched);

    // The cell whose tile slides into the empty cell when moving in `dir`: the empty cell's
    // neighbour on the other side. Arrow keys touch it; it may lie off the board, and then a touch
    // on it moves nothing.
    Cell CellSlidingTowards(Direction dir) const { return Step(blank_, Opposite(dir)); }

    bool operator==(const Board&) const = default;

private:
    Board(int rank, std::vector<int> cells, Cell blank);
    std::size_t Index(Cell cell) const { return static_cast<std::size_t>(rank_ * cell.row + cell.col); }

    int rank_;
    std::vector<int> cells_;
    Cell blank_;
};

// The board's values as a fixed array, for the searches of one rank: N is rank * rank.
template <std::size_t N> std::array<std::uint8_t, N> CellValues(const Board& board) {
    std::array<std::uint8_t, N> cells{};
    std::copy(board.Cells().begin(), board.Cells().end(), cells.begin());
    return cells;
}

} // namespace Game
