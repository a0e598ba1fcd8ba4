#pragma once
// Lays the battle screen out around its board, once, for the screen it was created on: the header
// stays where the scene (and the banner inset) put it, and below it the clock, the board and the
// footer follow as battle_layout_math.h says. The board is a world object, so the camera frames
// it: zoomed out only as far as the rows need, and moved so that the board lands in its row. The
// world background is scaled to cover the whole view, keeping its proportions.
//
// It acts after the first frame's updates, when the board has been built at its rank, before that
// frame is drawn: the first frame shown is laid out.

#include "engine/core/component.h"

#include <vector>

namespace engine {
class Camera;
class RectTransform;
class SpriteRenderer;
} // namespace engine

namespace Game {

class BattleLayout : public engine::Component {
    ENGINE_COMPONENT(BattleLayout, "Game.BattleLayout", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<BattleLayout>& t);

    // Set in the scene.
    engine::Ref<engine::RectTransform> header;
    engine::Ref<engine::RectTransform> clock;
    // Every button of the row under the board (shown one at a time or side by side: each keeps its
    // offset from the middle across, with the anchors at the bottom centre).
    std::vector<engine::Ref<engine::RectTransform>> footer;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::SpriteRenderer> board;
    engine::Ref<engine::SpriteRenderer> background;
    // Canvas units between rows and under the footer; the side margin is a share of the width.
    float gap = 24.0f;
    float bottomMargin = 32.0f;
    float sideMargin = 0.03f;

    bool laidOut() const { return laidOut_; }

protected:
    void LateUpdate() override;

private:
    void LayOut();
    void CoverView() const;

    bool laidOut_ = false;
};

} // namespace Game
