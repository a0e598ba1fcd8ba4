#include "game/screens/battle_layout_math.h"

#include <algorithm>

namespace Game {

BattlePlacement PlaceBattleRows(const BattleRows& rows) {
    const float top = rows.headerBottom + rows.gap;
    const float bottom = rows.screenHeight - rows.bottomMargin;
    const float room = std::max(0.0f, bottom - top);
    const float others = rows.clockHeight + rows.footerHeight + 2.0f * rows.gap;
    const float widthForBoard = rows.screenWidth * (1.0f - 2.0f * rows.sideMargin);
    const float heightForBoard = std::max(0.0f, room - others);

    BattlePlacement placed;
    placed.pixelsPerUnit = rows.cameraPixelsPerUnit;
    if (rows.boardWorldWidth > 0.0f) {
        placed.pixelsPerUnit = std::min(placed.pixelsPerUnit, widthForBoard / rows.boardWorldWidth);
    }
    if (rows.boardWorldHeight > 0.0f) {
        placed.pixelsPerUnit = std::min(placed.pixelsPerUnit, heightForBoard / rows.boardWorldHeight);
    }
    placed.boardWidth = rows.boardWorldWidth * placed.pixelsPerUnit;
    placed.boardHeight = rows.boardWorldHeight * placed.pixelsPerUnit;

    const float group = others + placed.boardHeight;
    // Above the clock, between the board and the footer, under the footer.
    const float share = std::max(0.0f, room - group) / 3.0f;
    const float groupTop = top + share;
    placed.clockCenterY = groupTop + rows.clockHeight * 0.5f;
    placed.boardCenterY = groupTop + rows.clockHeight + rows.gap + placed.boardHeight * 0.5f;
    placed.footerCenterY =
        placed.boardCenterY + placed.boardHeight * 0.5f + rows.gap + share + rows.footerHeight * 0.5f;
    return placed;
}

} // namespace Game
