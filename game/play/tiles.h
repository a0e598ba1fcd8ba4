#pragma once
// The tiles of a board on the screen, shared by the game's board and the replay's: made from the
// tile template, one per number, standing on their cells; they take a position at once or follow a
// run of it sliding. A cell's world centre comes from the board that owns them (cell_position.h).

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/rules/board.h"

#include <functional>
#include <vector>

namespace engine {
class Template;
class Transform;
} // namespace engine

namespace Game {

class Box;

using CellWorldPosition = std::function<engine::Vec3(Cell)>;

// A tile of the template showing `num` on a cell of a board of `rank`, under `parent`; null after
// an error line.
Box* MakeTile(const engine::Template* prefab, engine::Transform& parent, int rank, Cell cell, int num,
              const CellWorldPosition& at);

// The tile on a cell; null when the cell is empty or off the board.
Box* TileAt(const std::vector<engine::Ref<Box>>& tiles, Cell cell);

// Puts every tile on its cell of the position, at once.
void PlaceTiles(const std::vector<engine::Ref<Box>>& tiles, const Board& position,
                const CellWorldPosition& at);

// Starts the slide of the tiles standing on the run's cells (found before any of them moves) on a
// board centred on `boardCentre`.
void SlideTiles(const std::vector<engine::Ref<Box>>& tiles, const MovingRun& run, engine::Vec3 boardCentre);

} // namespace Game
