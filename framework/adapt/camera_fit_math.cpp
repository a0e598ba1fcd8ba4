/*
 * Averages two camera sizes, so a screen narrower than the design gets half the enlargement that a
 * full width fit needs.
 */
#include "framework/adapt/camera_fit_math.h"

namespace TOOLS {

float FitOrthographicSize(float size, PixelSize design, PixelSize screen) {
    if (design.width <= 0 || design.height <= 0 || screen.width <= 0 || screen.height <= 0) {
        return size;
    }
    const float designRatio = static_cast<float>(design.width) / static_cast<float>(design.height);
    const float screenRatio = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    // Size 5, design 720x1280, screen 1080x2400: 0.5625 * 5 / 0.45 = 6.25, so 5.625 is returned.
    const float widthFit = (designRatio * size) / screenRatio;
    return (size + widthFit) * 0.5f;
}

} // namespace TOOLS
