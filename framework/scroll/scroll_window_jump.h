#pragma once
// Jumps and animated scrolls of a scroll list to a fraction of its length or to a slot. A jump
// sets the content position at once and shifts the window of loop items by as many entries as
// the jump is estimated to cover; an animated scroll only moves the content and leaves the
// window to the recycling of each value change.

#include "engine/core/math.h"
#include "framework/scroll/scroll_window.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace TOOLS {

// Clamps a fraction of the list, or a side offset, to 0..1. NaN becomes 0, the list's start.
float ClampFraction(float value);

// The fraction of the list that brings a slot to the viewport's leading edge: its pivot for a
// side offset of 0.5, half a slot size before the pivot for 0 and after it for 1 (the offset is
// clamped to 0..1). The result is not clamped. nullopt when the list has no length.
std::optional<float> SlotFraction(const ScrollListShape& shape, ScrollSwitches switches,
                                  engine::Vec2 slotLocalPosition, engine::Rect slotRect, float sideOffset);

// The content position along the axis for fraction per of the list: negative for the negative
// group, whose content moves that way as the list advances.
float ContentTarget(const ScrollListShape& shape, float per);

// The content's anchored position after a jump to per; nullopt when neither axis scrolls.
std::optional<engine::Vec2> JumpContentPosition(const ScrollListShape& shape, ScrollSwitches switches,
                                                engine::Vec2 anchoredPosition, float per);

// The window steps of a jump to per (positive forward), counted from the fraction of the list at
// which the last notification left the view, but at least from the end of the head. Limited to
// plus or minus the placeholder count, past which no further step could move the window.
std::int32_t JumpSteps(const ScrollListShape& shape, ScrollSwitches switches, engine::Vec2 lastPos,
                       float per);

// The moves of `steps` window steps in order, one per step that stays within the placeholders;
// the steps past an end of the list move nothing.
std::vector<WindowMove> JumpRefreshMoves(const ScrollListShape& shape, ScrollWindow window,
                                         std::int32_t steps);

} // namespace TOOLS
