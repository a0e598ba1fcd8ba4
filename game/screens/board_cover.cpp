#include "game/screens/board_cover.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/screen.h"
#include "engine/scene2d/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "game/screens/battle_layout.h"

#include <algorithm>

namespace Game {
namespace {

// The board's rectangle on the screen (origin bottom-left), if a battle shows one.
std::optional<engine::Rect> BoardOnScreen() {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return std::nullopt;
    }
    for (engine::GameObject* root : engine::World::Get().roots()) {
        if (const auto* layout = root->GetComponentInChildren<BattleLayout>()) {
            if (const engine::SpriteRenderer* board = layout->board.Lock()) {
                return board->GetScreenQuad(*camera).Bounds();
            }
        }
    }
    return std::nullopt;
}

} // namespace

void BoardCover::Reflect(engine::TypeBuilder<BoardCover>& t) {
    t.Field("margin", &BoardCover::margin);
}

void BoardCover::Start() {
    engine::RectTransform* rect = gameObject().rectTransform();
    const engine::Canvas* canvas = engine::CanvasOf(gameObject());
    const std::optional<engine::Rect> board = BoardOnScreen();
    if (rect == nullptr || canvas == nullptr || !board || !(canvas->scaleFactor() > 0.0f)) {
        return;
    }
    const float scale = canvas->scaleFactor();
    const float screenWidth = static_cast<float>(engine::Screen::width()) / scale;
    const float width =
        std::min(std::max(rect->sizeDelta.x, board->width / scale + 2.0f * margin), screenWidth);
    const float height = std::max(rect->sizeDelta.y, board->height / scale + 2.0f * margin);
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = {width, height};
    // As near the middle of the screen as a panel that covers the board can be.
    const float middle = static_cast<float>(engine::Screen::height()) * 0.5f;
    const float halfHeight = height * scale * 0.5f;
    const float around = margin * scale;
    const float centerY =
        std::clamp(middle, board->YMax() + around - halfHeight, board->y - around + halfHeight);
    rect->SetAnchoredPosition(
        {(board->Center().x - static_cast<float>(engine::Screen::width()) * 0.5f) / scale,
         (centerY - middle) / scale});
}

} // namespace Game
