#include "engine/ui/focus_ring.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// How much of a pixel at distance d (pixels outside the control's edge) lies in [from, to).
float Coverage(float d, float from, float to) {
    return std::clamp(d - from + 0.5f, 0.0f, 1.0f) - std::clamp(d - to + 0.5f, 0.0f, 1.0f);
}

} // namespace

FocusRingBands FocusRingBands::Scaled(float factor) const {
    return {.gap = gap * factor,
            .innerHalo = innerHalo * factor,
            .ring = ring * factor,
            .outerHalo = outerHalo * factor};
}

FocusRingPicture MakeFocusRing(float cornerRadius, const FocusRingBands& bands, Rgba ring, Rgba halo) {
    const float radius = std::isfinite(cornerRadius) ? std::max(cornerRadius, 0.0f) : 0.0f;
    // One pixel more than the bands reach, for the anti-aliased outer edge.
    const int border = static_cast<int>(std::ceil(radius + bands.Extent())) + 1;
    const int side = 2 * border + 1;
    FocusRingPicture picture{.image = PixelImage(side, side), .border = border};
    const float centre = static_cast<float>(border) + 0.5f;
    const float ringFrom = bands.gap + bands.innerHalo;
    const float ringTo = ringFrom + bands.ring;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // In the picture the control is a circle of the corner radius about the middle pixel,
            // whose row and column stretch to the control's straight edges.
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre) -
                radius;
            const float inRing = Coverage(d, ringFrom, ringTo);
            const float inHalo = Coverage(d, bands.gap, ringFrom) + Coverage(d, ringTo, bands.Extent());
            const float alpha = inRing + inHalo;
            if (alpha <= 0.0f) {
                continue;
            }
            // The ring's colour wherever it covers part of the pixel, blended towards the halo's.
            const float t = inRing / alpha;
            const auto mix = [t](std::uint8_t a, std::uint8_t b) {
                return static_cast<std::uint8_t>(
                    std::lround(static_cast<float>(b) + (static_cast<float>(a) - b) * t));
            };
            const float opacity = std::min(alpha, 1.0f) *
                                  (static_cast<float>(halo.a) + (static_cast<float>(ring.a) - halo.a) * t);
            picture.image.Set(x, y,
                              {mix(ring.r, halo.r), mix(ring.g, halo.g), mix(ring.b, halo.b),
                               static_cast<std::uint8_t>(std::lround(opacity))});
        }
    }
    return picture;
}

} // namespace engine
