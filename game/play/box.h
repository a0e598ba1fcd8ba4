#pragma once
// One tile of the board: its logical cell (Row, Col), its number, the label that draws the number
// with the digit sprites, and its slide of one cell at a time. The logical cell changes at once when
// a slide starts; the picture follows on the physics steps.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/rules/direction.h"

#include <string_view>

namespace engine {
class Canvas;
class GameObject;
class Image;
class RichTextLabel;
class Transform;
} // namespace engine

namespace Game {

// The look's colour (content/themes) the digit art on the tiles is drawn in.
inline constexpr std::string_view kTileNumberColorName = "tileNumber";

class Box : public engine::Component {
    ENGINE_COMPONENT(Box, "Game.Box", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<Box>& t);

    // Set in the tile template. The canvas is world-space, so the main camera shows it.
    engine::Ref<engine::RichTextLabel> textPro;
    engine::Ref<engine::Canvas> canvas;
    // World units per second; the template gives the speed.
    float moveSpeed = 0.0f;
    // The mark a hint puts on the tile to touch next, hidden otherwise: an outline, and an arrow
    // turned towards the empty cell, white drawings tinted with the theme's colours hintMark and
    // hintHalo (the template names them). The arrow's parent turns; the arrow lies on its right,
    // pointing right.
    engine::Ref<engine::GameObject> hintMark;
    engine::Ref<engine::Image> hintOutline;
    engine::Ref<engine::Transform> hintArrow;
    engine::Ref<engine::Image> hintArrowGlyph;
    engine::Ref<engine::Image> hintArrowHalo;

    int Row() const { return row_; }
    void SetRow(int row) { row_ = row; }
    int Col() const { return col_; }
    void SetCol(int col) { col_ = col; }
    int Num() const { return num_; }
    void SetNum(int num) { num_ = num; }
    // The size of the board the tile stands on (3 for a tile of no board).
    int BoardRank() const { return boardRank_; }
    void SetBoardRank(int rank) { boardRank_ = rank; }

    // The label shows Num, one digit sprite per decimal digit.
    void InitWordText();

    // Starts a slide of one cell in `dir` from the tile's current cell on a board centred on
    // `offsetPos`. A slide still under way first ends at its destination.
    void Moving(Direction dir, engine::Vec3 offsetPos);

    bool IsMoving() const { return runMove; }

    // Shows the hint's mark with its arrow towards the empty cell, `towards` the way the tile would
    // slide; kNoDirection hides it.
    void ShowHint(Direction towards);
    bool IsHinted() const;
    engine::Vec3 TargetPos() const { return targetPos; }

protected:
    // Each physics step: the slide, at moveSpeed, ending exactly on the target.
    void FixedUpdate() override;

private:
    int row_ = 0;
    int col_ = 0;
    int num_ = 0;
    int boardRank_ = 3;
    bool runMove = false;
    engine::Vec3 targetPos{};
};

} // namespace Game
