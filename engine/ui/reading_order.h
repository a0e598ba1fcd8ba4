#pragma once
// The order in which a reader takes in the controls of a screen: row by row from the top, each
// row from left to right. Rectangles whose centres lie within the vertical extent of a row's first
// (top-most) rectangle belong to that row, so a small button beside a tall one reads beside it.
// Plain arithmetic on screen rectangles (origin bottom-left, y up), so it is tested without a screen.

#include "engine/core/math.h"

#include <cstddef>
#include <vector>

namespace engine {

// Indices into `rects` in reading order; equal rectangles keep their given order.
std::vector<std::size_t> ReadingOrder(const std::vector<Rect>& rects);

} // namespace engine
