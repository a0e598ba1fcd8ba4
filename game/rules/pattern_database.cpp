#include "game/rules/pattern_database.h"

#include "game/rules/pattern_database_builder.h"

#include <utility>

namespace Game {

bool PatternDatabase::ValidTiles(const std::vector<int>& tiles) {
    if (tiles.empty() || tiles.size() > static_cast<std::size_t>(kMostTiles)) {
        return false;
    }
    std::uint32_t seen = 0;
    for (const int tile : tiles) {
        if (tile < 1 || tile >= kCells || (seen & (1u << tile)) != 0) {
            return false;
        }
        seen |= 1u << tile;
    }
    return true;
}

std::size_t PatternDatabase::StoredBytes(int count) {
    std::size_t placements = 1;
    for (int i = 0; i < count; ++i) {
        placements *= static_cast<std::size_t>(kCells - i);
    }
    return (placements + 1) / 2;
}

std::optional<PatternDatabase> PatternDatabase::FromExcess(const std::vector<int>& tiles,
                                                           std::vector<std::uint8_t> excess) {
    if (!ValidTiles(tiles) || excess.size() != StoredBytes(static_cast<int>(tiles.size()))) {
        return std::nullopt;
    }
    PatternDatabase database;
    database.tiles_ = tiles;
    database.excess_ = std::move(excess);
    return database;
}

PatternDatabase PatternDatabase::Build(const std::vector<int>& tiles) {
    PatternDatabaseBuilder builder(tiles);
    while (!builder.Step()) {
    }
    return builder.Take();
}

int PatternDatabase::Moves(const std::uint8_t* cells) const {
    const int count = static_cast<int>(tiles_.size());
    int distance = 0;
    for (int i = 0; i < count; ++i) {
        distance += Distance(tiles_[static_cast<std::size_t>(i)], cells[i]);
    }
    return distance + 2 * Excess(Index(cells, count));
}

} // namespace Game
