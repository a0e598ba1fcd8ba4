#pragma once
// What the solver tests share: playing touches through the game's own move rule, random positions,
// and plain breadth-first distances of every 3 x 3 position computed with the board alone.

#include "game/rules/board.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <unordered_map>
#include <vector>

namespace Game {

// Plays the touches through the game's own move rule; every touch must move something.
inline ::testing::AssertionResult SolvesBoard(Board board, const std::optional<std::vector<Cell>>& touches) {
    if (!touches) {
        return ::testing::AssertionFailure() << "no solution";
    }
    for (std::size_t i = 0; i < touches->size(); ++i) {
        const Cell touch = (*touches)[i];
        if (!board.Touch(touch)) {
            return ::testing::AssertionFailure()
                   << "touch " << i << " on (" << touch.row << ", " << touch.col << ") moves nothing";
        }
    }
    if (!board.IsComplete()) {
        return ::testing::AssertionFailure() << "board not solved after " << touches->size() << " touches";
    }
    return ::testing::AssertionSuccess();
}

// A solvable position with the empty cell anywhere: random legal slides from the solved board.
inline Board RandomPosition(int rank, std::mt19937& random, int slides) {
    Board board = Board::Solved(rank);
    std::uniform_int_distribution<int> pick(0, 3);
    for (int i = 0; i < slides; ++i) {
        board.MoveBlankTo(Step(board.Blank(), kDirections[static_cast<std::size_t>(pick(random))]));
    }
    return board;
}

inline std::uint64_t Pack(const std::vector<int>& cells) {
    std::uint64_t key = 0;
    for (const int value : cells) {
        key = key * 16 + static_cast<std::uint64_t>(value);
    }
    return key;
}

// Fewest single-tile moves, or fewest touches, from every 3 x 3 position to the solved board: a
// breadth-first search that knows nothing but the board's own moves.
inline std::unordered_map<std::uint64_t, int> PlainRankThreeDistances(bool touches) {
    std::unordered_map<std::uint64_t, int> found;
    std::vector<Board> frontier{Board::Solved(3)};
    found[Pack(frontier[0].Cells())] = 0;
    for (int depth = 1; !frontier.empty(); ++depth) {
        std::vector<Board> next;
        for (const Board& board : frontier) {
            for (int row = 0; row < 3; ++row) {
                for (int col = 0; col < 3; ++col) {
                    Board moved = board;
                    const Cell cell{row, col};
                    const bool neighbour =
                        std::abs(row - board.Blank().row) + std::abs(col - board.Blank().col) == 1;
                    const bool played =
                        touches ? static_cast<bool>(moved.Touch(cell)) : neighbour && moved.MoveBlankTo(cell);
                    if (played && found.emplace(Pack(moved.Cells()), depth).second) {
                        next.push_back(moved);
                    }
                }
            }
        }
        frontier = std::move(next);
    }
    return found;
}

} // namespace Game
