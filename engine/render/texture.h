#pragma once
// A texture owned by the renderer that made it; it must not outlive that renderer.
//
// A texture that can make its pixels again (one decoded from image bytes) may give them up while
// something else stands in for it (a composed copy of it, see composite_cache.h); Handle() makes
// them again when they are needed. Such a texture may also hold no pixels from the start, and
// may make a scaled copy of a part of itself without making its pixels at all (from its bytes,
// a row at a time).

#include "engine/render/pixel_types.h"

#include <cstdint>
#include <functional>

struct SDL_Rect;
struct SDL_Texture;

namespace engine {

class Texture {
public:
    // Null when the pixels cannot be made.
    using Remake = std::function<SDL_Texture*()>;
    // The source part scaled to the size, as the renderer would copy it scaled; null when it
    // cannot be made that way.
    using ScaledCopy = std::function<SDL_Texture*(const SDL_Rect& source, PixelSize size)>;

    // Takes ownership of the SDL texture, which may be null when remake makes it. `opaque`: every
    // pixel is opaque (an image without alpha), so a copy of it covers what lies below.
    Texture(SDL_Texture* texture, PixelSize size, Remake remake = {}, ScaledCopy scaledCopy = {},
            bool opaque = false);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    PixelSize Size() const { return size_; }
    int Width() const { return size_.width; }
    int Height() const { return size_.height; }
    // The pixels, made again first when they were given up (null when that fails).
    SDL_Texture* Handle() const;
    // Unique for the run, unlike the address, which a later texture may reuse.
    std::uint64_t Id() const { return id_; }
    bool Opaque() const { return opaque_; }

    bool CanReleasePixels() const { return static_cast<bool>(remake_); }
    // Frees the pixels of a texture that can make them again; does nothing for others. Logically
    // const: the texture shows the same pixels when next drawn.
    void ReleasePixels() const;
    bool HoldsPixels() const { return texture_ != nullptr; }
    // A new texture the caller owns; null when this texture cannot make one without its pixels.
    SDL_Texture* MakeScaledCopy(const SDL_Rect& source, PixelSize size) const;

private:
    mutable SDL_Texture* texture_;
    std::uint64_t id_;
    PixelSize size_;
    Remake remake_;
    ScaledCopy scaledCopy_;
    bool opaque_;
};

} // namespace engine
