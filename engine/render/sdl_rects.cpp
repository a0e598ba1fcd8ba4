#include "engine/render/sdl_rects.h"

#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

SDL_Rect ToSdlRect(const PixelRect& r) {
    const int left = static_cast<int>(std::lround(r.x));
    const int top = static_cast<int>(std::lround(r.y));
    const int right = static_cast<int>(std::lround(r.Right()));
    const int bottom = static_cast<int>(std::lround(r.Bottom()));
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

SDL_FRect ToSdlFRect(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

PixelRect ToPixelRect(const SDL_Rect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
            static_cast<float>(r.h)};
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect VisiblePart(const SDL_Rect& dst, PixelSize output) {
    SDL_Rect visible{};
    const SDL_Rect screen{0, 0, output.width, output.height};
    if (SDL_IntersectRect(&dst, &screen, &visible) == SDL_FALSE) {
        return {0, 0, 0, 0};
    }
    return visible;
}

SDL_Rect SourceRect(const Texture& texture, const PixelRect& source) {
    const PixelRect whole{0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    return ToSdlRect(source.IsEmpty() ? whole : source);
}

Uint32 CompositeFormat(bool opaque) {
    return opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
}

} // namespace engine
