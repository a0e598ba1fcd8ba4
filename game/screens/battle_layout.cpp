#include "game/screens/battle_layout.h"

#include "engine/core/game_object.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/screen.h"
#include "engine/scene2d/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "framework/adapt/rect_transform_extend.h"
#include "game/screens/battle_layout_math.h"

#include <algorithm>

namespace Game {
namespace {

// Puts a UI rectangle's centre on a screen row (pixels from the top), keeping its authored offset
// from the middle across (buttons side by side stay side by side).
void PlaceOnRow(engine::RectTransform& rect, float centerY, float screenHeight) {
    const engine::Canvas* canvas = engine::CanvasOf(rect.gameObject());
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    const float across = rect.anchoredPosition().x;
    TOOLS::RectTransformExtend::SetAnchors(rect, TOOLS::AnchorsType::center_bottom);
    TOOLS::RectTransformExtend::SetPivot(rect, TOOLS::PivotType::center);
    TOOLS::RectTransformExtend::SetAnchoredPosition(rect, across, (screenHeight - centerY) / scale);
}

float HeightInPixels(const engine::RectTransform& rect) {
    const std::optional<engine::Rect> onScreen = engine::ScreenRectOf(rect);
    return onScreen ? onScreen->height : 0.0f;
}

float UnitsToPixels(const engine::GameObject& object, float units) {
    const engine::Canvas* canvas = engine::CanvasOf(object);
    return units * (canvas != nullptr ? canvas->scaleFactor() : 1.0f);
}

} // namespace

void BattleLayout::Reflect(engine::TypeBuilder<BattleLayout>& t) {
    t.Field("header", &BattleLayout::header)
        .Field("clock", &BattleLayout::clock)
        .Field("footer", &BattleLayout::footer)
        .Field("camera", &BattleLayout::camera)
        .Field("board", &BattleLayout::board)
        .Field("background", &BattleLayout::background)
        .Field("gap", &BattleLayout::gap)
        .Field("bottomMargin", &BattleLayout::bottomMargin)
        .Field("sideMargin", &BattleLayout::sideMargin);
}

void BattleLayout::LateUpdate() {
    if (!laidOut_) {
        laidOut_ = true;
        LayOut();
    }
}

void BattleLayout::LayOut() {
    if (!header || !clock || !camera || !board) {
        return;
    }
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    const std::optional<engine::Rect> headerRect = engine::ScreenRectOf(*header);
    float footerHeight = 0.0f;
    for (const engine::Ref<engine::RectTransform>& item : footer) {
        if (item) {
            footerHeight = std::max(footerHeight, HeightInPixels(*item));
        }
    }
    const auto corners = board->GetWorldCorners();
    const engine::Vec3 boardCenter = (corners[0] + corners[2]) * 0.5f;
    const BattlePlacement placed = PlaceBattleRows({
        .screenWidth = width,
        .screenHeight = height,
        .headerBottom = headerRect ? height - headerRect->y : 0.0f,
        .clockHeight = HeightInPixels(*clock),
        .footerHeight = footerHeight,
        .gap = UnitsToPixels(clock->gameObject(), gap),
        .bottomMargin = UnitsToPixels(clock->gameObject(), bottomMargin),
        .sideMargin = sideMargin,
        .boardWorldWidth = std::abs(corners[2].x - corners[0].x),
        .boardWorldHeight = std::abs(corners[2].y - corners[0].y),
        .cameraPixelsPerUnit = camera->PixelsPerUnit(),
    });
    if (!(placed.pixelsPerUnit > 0.0f)) {
        return;
    }

    // The camera shows the board's centre at the middle of its row, at the chosen scale.
    camera->orthographicSize = height / (2.0f * placed.pixelsPerUnit);
    const engine::Vec3 eye = camera->transform().position();
    camera->transform().SetPosition(
        {boardCenter.x, boardCenter.y - (height * 0.5f - placed.boardCenterY) / placed.pixelsPerUnit, eye.z});

    PlaceOnRow(*clock, placed.clockCenterY, height);
    for (const engine::Ref<engine::RectTransform>& item : footer) {
        if (item) {
            PlaceOnRow(*item, placed.footerCenterY, height);
        }
    }
    CoverView();
}

void BattleLayout::CoverView() const {
    if (!background) {
        return;
    }
    const engine::Vec2 size = background->SpriteSize();
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) {
        return;
    }
    const float viewHeight = 2.0f * camera->orthographicSize;
    const float viewWidth = viewHeight * camera->aspect();
    const float scale = std::max(viewWidth / size.x, viewHeight / size.y);
    engine::Transform& transform = background->transform();
    transform.SetLocalScale({scale, scale, 1.0f});
    const engine::Vec3 eye = camera->transform().position();
    transform.SetPosition({eye.x, eye.y, transform.position().z});
}

} // namespace Game
