#include "engine/backend/play_area.h"

#include <algorithm>
#include <cmath>

namespace engine {

PlayAreaShape PlayAreaShape::For(PixelSize window) {
    if (window.width <= 0 || window.height <= 0) {
        return {};
    }
    const float ratio = static_cast<float>(window.height) / static_cast<float>(window.width);
    return {std::clamp(ratio, kWidest, kTallest)};
}

PixelRect FitPlayArea(PixelSize output, PlayAreaShape shape) {
    const int width = std::max(output.width, 0);
    const int height = std::max(output.height, 0);
    int areaWidth = width;
    int areaHeight = static_cast<int>(std::lround(static_cast<double>(width) * shape.ratio));
    if (areaHeight > height) {
        areaHeight = height;
        areaWidth = std::min(width, static_cast<int>(std::lround(static_cast<double>(height) / shape.ratio)));
    }
    return {static_cast<float>((width - areaWidth) / 2), static_cast<float>((height - areaHeight) / 2),
            static_cast<float>(areaWidth), static_cast<float>(areaHeight)};
}

PixelSize PlayAreaOfWidth(PlayAreaShape shape, int width) {
    return {width, static_cast<int>(std::lround(static_cast<double>(width) * shape.ratio))};
}

} // namespace engine
