// The won board's celebration; see win_celebration.h.

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/play/battle.h"
#include "game/play/box.h"
#include "game/play/tiles.h"
#include "game/play/win_celebration.h"

#include <algorithm>

namespace Game {

engine::Routine Battle::Celebrate() {
    const int last = rank - 1;
    if (Box* tile = MakeTile(boxPrefab.get(), transform(), rank, {last, last}, rank * rank,
                             [this](Cell cell) { return CellPosition(cell); })) {
        lastTile = tile;
        tile->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    }
    const double start = engine::Time::timeAsDouble();
    for (;;) {
        const auto seconds = static_cast<float>(engine::Time::timeAsDouble() - start);
        const float t = std::min(seconds, kCelebrationSeconds);
        for (const engine::Ref<Box>& box : boxes) {
            if (box) {
                const float scale = TileScaleInCelebration(t, {box->Row(), box->Col()}, rank);
                box->transform().SetLocalScale({scale, scale, scale});
            }
        }
        if (lastTile) {
            const float scale = LastTileScaleInCelebration(t, rank);
            lastTile->transform().SetLocalScale({scale, scale, scale});
        }
        if (seconds >= kCelebrationSeconds) {
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

} // namespace Game
