#pragma once
// Where the battle screen puts its rows, as plain arithmetic: under the header come the clock, the
// board and the footer (the start and restart buttons), one under the other with a gap between
// rows. The board is as large as the adapted camera shows it, but never so large that the rows do
// not fit between the header and the bottom margin, nor wider than the screen less its side
// margins. Where the screen is taller than the rows need (a tall phone, with the board as wide as
// it may be), the room left over is shared evenly: above the clock, between the board and the
// footer, and under the footer. The clock stays with the board it times, and the footer comes
// down towards the thumb instead of leaving the bottom of the screen empty.
//
// Screen pixels, origin at the top-left corner, y down.

namespace Game {

struct BattleRows {
    float screenWidth = 0;
    float screenHeight = 0;
    float headerBottom = 0;
    float clockHeight = 0;
    float footerHeight = 0;
    float gap = 0;
    float bottomMargin = 0;
    // Of the screen width, on each side of the board.
    float sideMargin = 0;
    // The board's size in world units and the pixels per world unit the adapted camera gives.
    float boardWorldWidth = 0;
    float boardWorldHeight = 0;
    float cameraPixelsPerUnit = 0;
};

struct BattlePlacement {
    float pixelsPerUnit = 0;
    float boardWidth = 0;
    float boardHeight = 0;
    // Centres of the rows; all three are centred across the screen.
    float clockCenterY = 0;
    float boardCenterY = 0;
    float footerCenterY = 0;
};

BattlePlacement PlaceBattleRows(const BattleRows& rows);

} // namespace Game
