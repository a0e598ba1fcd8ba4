#pragma once
// Rectangles as the renderer hands them to SDL, and the format of its composed copies. Shared by
// the renderer's units; not for callers outside engine/render.

#include "engine/render/pixel_types.h"

#include <SDL.h>

namespace engine {

class Texture;

// Edges are rounded, not truncated, so a clip lines up with rectangles filled at the same place.
SDL_Rect ToSdlRect(const PixelRect& r);
SDL_FRect ToSdlFRect(const PixelRect& r);
PixelRect ToPixelRect(const SDL_Rect& r);
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner);
// The part of a quad inside the output: a quad larger than the screen (a background) is composed
// only as far as it shows.
SDL_Rect VisiblePart(const SDL_Rect& dst, PixelSize output);
// An empty source means the whole texture.
SDL_Rect SourceRect(const Texture& texture, const PixelRect& source);

// Composed copies: of an opaque image without an alpha channel, so that they are copied rather
// than blended (the same pixels, on SDL's fast path). Both are B, G, R and alpha or unused in memory.
Uint32 CompositeFormat(bool opaque);

} // namespace engine
