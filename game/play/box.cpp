#include "game/play/box.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text_label.h"
#include "game/play/board_tile_text.h"
#include "game/play/cell_position.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace Game {

namespace {

// The point `maxStep` along the straight line towards `target`, or the target itself when it is
// that close, so a slide never passes its end.
engine::Vec3 MoveTowards(engine::Vec3 current, engine::Vec3 target, float maxStep) {
    const engine::Vec3 delta = target - current;
    const float distance = delta.Length();
    if (distance <= maxStep || distance == 0.0f) {
        return target;
    }
    return current + delta * (maxStep / distance);
}

} // namespace

void Box::Reflect(engine::TypeBuilder<Box>& t) {
    t.Field("textPro", &Box::textPro);
    t.Field("canvas", &Box::canvas);
    t.Field("moveSpeed", &Box::moveSpeed);
    t.Field("hintMark", &Box::hintMark);
    t.Field("hintOutline", &Box::hintOutline);
    t.Field("hintArrow", &Box::hintArrow);
    t.Field("hintArrowGlyph", &Box::hintArrowGlyph);
    t.Field("hintArrowHalo", &Box::hintArrowHalo);
    t.Method("InitWordText", &Box::InitWordText);
}

void Box::InitWordText() {
    if (textPro) {
        textPro->text = TileSpriteText(num_);
    }
}

void Box::Moving(Direction dir, engine::Vec3 offsetPos) {
    const engine::Transform* parent = transform().parent();
    const engine::Vec3 cellSize = parent != nullptr ? parent->localScale() : engine::Vec3{1.0f, 1.0f, 1.0f};
    const engine::Vec3 snapped = CellPosition(offsetPos, cellSize.y, boardRank_, {row_, col_});
    transform().SetPosition(snapped);
    targetPos = snapped + engine::Vec3{cellSize.x * static_cast<float>(dir.x),
                                       cellSize.y * static_cast<float>(dir.y), 0.0f};
    const Cell next = Step({row_, col_}, dir);
    row_ = next.row;
    col_ = next.col;
    runMove = true;
}

void Box::ShowHint(Direction towards) {
    const bool hinted = towards != kNoDirection;
    if (engine::GameObject* mark = hintMark.Lock(); mark != nullptr && mark->activeSelf() != hinted) {
        mark->SetActive(hinted);
    }
    if (!hinted) {
        return;
    }
    if (engine::Transform* arrow = hintArrow.Lock()) {
        // Screen terms, y up: right is 0 degrees, up 90.
        const float degrees = std::atan2(static_cast<float>(towards.y), static_cast<float>(towards.x)) *
                              180.0f / std::numbers::pi_v<float>;
        arrow->SetLocalEulerAngles({0.0f, 0.0f, degrees});
    }
}

bool Box::IsHinted() const {
    const engine::GameObject* mark = hintMark.Lock();
    return mark != nullptr && mark->activeSelf();
}

void Box::FixedUpdate() {
    if (!runMove) {
        return;
    }
    // The point set is compared, not the position read back through the parent's matrix, which
    // may round off the last bit and would keep the tile sliding for ever.
    const engine::Vec3 next =
        MoveTowards(transform().position(), targetPos, moveSpeed * engine::Time::fixedDeltaTime());
    transform().SetPosition(next);
    if (next == targetPos) {
        runMove = false;
    }
}

} // namespace Game
