#pragma once
// Where a quad lands on screen as the renderer rounds it, and the keys its composed copy, or a
// nine-slice's, is kept under (composite_cache.h): the same key, the same pixels.

#include "engine/render/draw_list.h"
#include "engine/render/pixel_types.h"

#include <SDL.h>

#include <string>

namespace engine {

class Texture;

struct QuadPlacement {
    SDL_Rect src;
    SDL_Rect dst;
    // The part of dst inside the output.
    SDL_Rect visible;
};

QuadPlacement PlaceQuad(const Texture& texture, const SpriteDraw& draw, PixelSize output);
std::string QuadKey(const Texture& texture, const QuadPlacement& at, Rgba tint);
std::string NineSliceKey(const DrawCommand& command);

} // namespace engine
