/*
 * Answers geometry questions about a quad on the y-up screen and draws textures onto it in the
 * renderer's y-down pixels. DrawOnQuad drops quads that cannot be seen, then splits the rest into
 * an upright rectangle and a rotation, which the renderer takes separately. The measurements rely
 * on the corner order, starting at the bottom left and running through the top left.
 */
#include "engine/scene2d/screen_quad.h"

#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

std::uint8_t ToByte(float channel) {
    // Clamping first keeps the result within a byte. A channel of 0.5 gives 127.5, which lround
    // takes to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

bool ScreenQuad::Contains(Vec2 point) const {
    if (IsEmpty()) {
        return false;
    }
    // The sum is twice the signed area. Corners in the usual order run clockwise with y up, so a
    // unit square gives -2, and a mirrored one gives 2.
    float area = 0.0f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        area += Cross(corners[i], corners[(i + 1) % corners.size()]);
    }
    if (std::abs(area) < 1e-6f) {
        return false;
    }
    const float orientation = area > 0.0f ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec2 a = corners[i];
        const Vec2 b = corners[(i + 1) % corners.size()];
        // The cross product tells on which side of the edge the point lies. Multiplying by the
        // orientation makes the inside positive for either winding, and zero, on the edge, counts
        // as inside.
        if (Cross(b - a, point - a) * orientation < 0.0f) {
            return false;
        }
    }
    return true;
}

Rect ScreenQuad::Bounds() const {
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (const Vec2 corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Vec2 ScreenQuad::Center() const {
    // The midpoint of a diagonal is the centre of any parallelogram, so this holds for rotated and
    // skewed quads too.
    return (corners[0] + corners[2]) * 0.5f;
}

float ScreenQuad::Width() const {
    return (corners[3] - corners[0]).Length();
}

float ScreenQuad::Height() const {
    return (corners[1] - corners[0]).Length();
}

float ScreenQuad::RotationDegrees() const {
    const Vec2 bottom = corners[3] - corners[0];
    return std::atan2(bottom.y, bottom.x) * 180.0f / std::numbers::pi_v<float>;
}

bool ScreenQuad::IsEmpty() const {
    for (const Vec2 corner : corners) {
        if (!std::isfinite(corner.x) || !std::isfinite(corner.y)) {
            return true;
        }
    }
    // Edges that fall on one line still have length and pass here, which is why Contains checks
    // the area itself.
    return !(Width() > 0.0f && Height() > 0.0f);
}

PixelPoint ScreenToRendererPixels(Vec2 screen, int outputHeight) {
    return {screen.x, static_cast<float>(outputHeight) - screen.y};
}

Rgba ToRgba(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

PixelRect UprightRendererRect(const ScreenQuad& quad, int outputHeight) {
    const PixelPoint center = ScreenToRendererPixels(quad.Center(), outputHeight);
    const float width = quad.Width();
    const float height = quad.Height();
    // Built around the centre because rotation leaves it in place, while the corners of a turned
    // quad move.
    return {center.x - width * 0.5f, center.y - height * 0.5f, width, height};
}

void DrawOnQuad(Renderer& renderer, const Texture& texture, const PixelRect& source, const ScreenQuad& quad,
                Rgba tint) {
    if (quad.IsEmpty() || tint.a == 0) {
        return;
    }
    const PixelSize output = renderer.OutputSize();
    const Rect bounds = quad.Bounds();
    // The bounds are y up, but the range from 0 to the output's height is the same either way up,
    // so no conversion is needed.
    if (bounds.XMax() < 0.0f || bounds.YMax() < 0.0f || bounds.x > static_cast<float>(output.width) ||
        bounds.y > static_cast<float>(output.height)) {
        return;
    }
    // The renderer turns clockwise on its y-down output; a counter-clockwise turn on the y-up
    // screen is the same turn seen from there.
    renderer.Draw(texture, {.source = source,
                            .dest = UprightRendererRect(quad, output.height),
                            .rotationDegrees = -quad.RotationDegrees(),
                            .tint = tint});
}

} // namespace engine
