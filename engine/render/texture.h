#pragma once
// A texture owned by the renderer that made it; it must not outlive that renderer.

#include "engine/render/pixel_types.h"

#include <cstdint>

struct SDL_Texture;

namespace engine {

class Texture {
public:
    // Takes ownership of the SDL texture.
    Texture(SDL_Texture* texture, PixelSize size);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    PixelSize Size() const { return size_; }
    int Width() const { return size_.width; }
    int Height() const { return size_.height; }
    SDL_Texture* Handle() const { return texture_; }
    // Unique for the run, unlike the address, which a later texture may reuse.
    std::uint64_t Id() const { return id_; }

private:
    SDL_Texture* texture_;
    std::uint64_t id_;
    PixelSize size_;
};

} // namespace engine
