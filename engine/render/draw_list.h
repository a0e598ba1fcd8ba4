#pragma once
// A frame as a list of draw commands, and where two frames differ. The renderer records each frame
// into a list before drawing anything, so that a frame that would look like the one on screen is
// not drawn at all and a frame that differs is drawn only where it differs (a clock's text, a
// sliding tile). Plain values: no SDL, testable without a renderer.

#include "engine/render/nine_slice.h"
#include "engine/render/pixel_types.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class Texture;

struct SpriteDraw {
    // In texture pixels; an empty rectangle means the whole texture.
    PixelRect source{};
    PixelRect dest{};
    // Clockwise on screen, in degrees, about the pivot.
    float rotationDegrees = 0;
    // Relative to the top-left corner of dest; the centre of dest when not given.
    std::optional<PixelPoint> pivot{};
    // Multiplies the texture's colour and alpha.
    Rgba tint = Rgba::White();
    bool operator==(const SpriteDraw&) const = default;
};

enum class DrawKind : std::uint8_t { Quad, NineSlice, Fill, PushClip, PopClip };

struct DrawCommand {
    DrawKind kind = DrawKind::Fill;
    // Quads and nine-slices. Commands compare by the texture's run-unique id, never by the
    // pointer: the texture of an older frame may be gone.
    const Texture* texture = nullptr;
    std::uint64_t textureId = 0;
    // Quads: all of it. Nine-slices: source, dest and tint. Fills: dest and tint (the colour).
    // Clips: dest.
    SpriteDraw draw{};
    NineSliceBorders borders{};
    float borderScale = 1.0f;

    bool operator==(const DrawCommand& other) const;
    // The pixels the command may touch, before clipping.
    PixelRect Bounds() const;
};

struct DrawList {
    PixelSize output{};
    Rgba clear = Rgba::Black();
    std::vector<DrawCommand> commands;
    bool operator==(const DrawList&) const = default;
};

// Where the screen must be drawn again to turn `before` into `after`: empty when they look the
// same, the whole output when the output size or clear colour changed. Commands that changed add
// their bounds in both frames, clipped as drawn; a changed clip adds its whole rectangle in both.
// `clipSafe` tells whether a command draws the same pixels when only part of it is drawn (plain
// copies do; scaled and rotated copies may sample differently once clipped): a damaged area that
// cuts through one that is not grows to take all of it. `extra` is damage known otherwise. At most
// a few rectangles come back, merged where they overlap.
std::vector<PixelRect> FrameDamage(const DrawList& before, const DrawList& after,
                                   const std::function<bool(const DrawCommand&)>& clipSafe,
                                   std::span<const PixelRect> extra = {});

} // namespace engine
