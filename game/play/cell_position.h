#pragma once
// Where a cell of the board stands in the world. The board is centred on the Battle object, rows
// grow downwards and the y axis points up; one cell is `cellSize` world units.

#include "engine/core/math.h"
#include "game/rules/direction.h"

namespace Game {

// The centre of a cell in board units: x = col + 0.5 - rank/2, y = rank/2 - row - 0.5, z = 0.
inline engine::Vec3 CellCentre(int rank, Cell cell) {
    const float half = static_cast<float>(rank) * 0.5f;
    return {static_cast<float>(cell.col) + 0.5f - half, half - static_cast<float>(cell.row) - 0.5f, 0.0f};
}

// The world position of a tile standing in `cell` on a board centred on `origin`.
inline engine::Vec3 CellPosition(engine::Vec3 origin, float cellSize, int rank, Cell cell) {
    return origin + CellCentre(rank, cell) * cellSize;
}

} // namespace Game
