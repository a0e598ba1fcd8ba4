#include "engine/ui/reading_order.h"

#include <algorithm>
#include <numeric>

namespace engine {

std::vector<std::size_t> ReadingOrder(const std::vector<Rect>& rects) {
    std::vector<std::size_t> byTop(rects.size());
    std::iota(byTop.begin(), byTop.end(), std::size_t{0});
    // Top-most first: the higher centre, in a y-up space.
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&](std::size_t a, std::size_t b) { return rects[a].Center().y > rects[b].Center().y; });
    std::vector<std::size_t> order;
    order.reserve(rects.size());
    auto rowStart = byTop.begin();
    while (rowStart != byTop.end()) {
        const Rect& first = rects[*rowStart];
        const auto rowEnd = std::find_if(rowStart, byTop.end(), [&](std::size_t i) {
            const float centre = rects[i].Center().y;
            return centre < first.y || centre > first.YMax();
        });
        const auto from = static_cast<std::ptrdiff_t>(order.size());
        order.insert(order.end(), rowStart, rowEnd);
        std::stable_sort(order.begin() + from, order.end(),
                         [&](std::size_t a, std::size_t b) { return rects[a].x < rects[b].x; });
        rowStart = rowEnd;
    }
    return order;
}

} // namespace engine
