#pragma once
// For the searches, which work on cell indices (row-major, side x side): the cell one step from each
// cell in each of kDirections, or kOffBoard.

#include "game/rules/direction.h"

#include <array>

namespace Game {

inline constexpr int kOffBoard = -1;

template <int Side> constexpr std::array<std::array<int, 4>, Side * Side> CellNeighbours() {
    std::array<std::array<int, 4>, Side * Side> neighbours{};
    for (int cell = 0; cell < Side * Side; ++cell) {
        for (std::size_t direction = 0; direction < kDirections.size(); ++direction) {
            const Cell next = Step({cell / Side, cell % Side}, kDirections[direction]);
            const bool onBoard = next.row >= 0 && next.row < Side && next.col >= 0 && next.col < Side;
            neighbours[static_cast<std::size_t>(cell)][direction] =
                onBoard ? next.row * Side + next.col : kOffBoard;
        }
    }
    return neighbours;
}

} // namespace Game
