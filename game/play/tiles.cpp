#include "game/play/tiles.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_data.h"
#include "game/play/box.h"

#include <algorithm>

namespace Game {

Box* MakeTile(const engine::Template* prefab, engine::Transform& parent, int rank, Cell cell, int num,
              const CellWorldPosition& at) {
    if (prefab == nullptr) {
        engine::Log::Error("no tile template");
        return nullptr;
    }
    engine::GameObject& tile = engine::Instantiate(*prefab);
    tile.transform().SetPosition(at(cell));
    tile.transform().SetParent(&parent, true);
    tile.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    Box* box = tile.GetComponent<Box>();
    if (box == nullptr) {
        engine::Log::Error("the tile template has no Game.Box");
        return nullptr;
    }
    box->SetRow(cell.row);
    box->SetCol(cell.col);
    box->SetNum(num);
    box->SetBoardRank(rank);
    box->InitWordText();
    return box;
}

Box* TileAt(const std::vector<engine::Ref<Box>>& tiles, Cell cell) {
    for (const engine::Ref<Box>& box : tiles) {
        if (box && box->Row() == cell.row && box->Col() == cell.col) {
            return box.Lock();
        }
    }
    return nullptr;
}

void PlaceTiles(const std::vector<engine::Ref<Box>>& tiles, const Board& position,
                const CellWorldPosition& at) {
    for (int row = 0; row < position.Rank(); ++row) {
        for (int col = 0; col < position.Rank(); ++col) {
            const int value = position.At({row, col});
            const auto it = std::find_if(tiles.begin(), tiles.end(), [value](const engine::Ref<Box>& box) {
                return box && box->Num() == value;
            });
            if (value != 0 && it != tiles.end()) {
                (*it)->SetRow(row);
                (*it)->SetCol(col);
                (*it)->transform().SetPosition(at({row, col}));
            }
        }
    }
}

void SlideTiles(const std::vector<engine::Ref<Box>>& tiles, const MovingRun& run, engine::Vec3 boardCentre) {
    std::vector<engine::Ref<Box>> moving;
    for (const Cell cell : run.cells) {
        if (Box* box = TileAt(tiles, cell)) {
            moving.emplace_back(box);
        }
    }
    for (const engine::Ref<Box>& box : moving) {
        box->Moving(run.dir, boardCentre);
    }
}

} // namespace Game
