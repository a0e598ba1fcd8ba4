#pragma once
// A texture owned by the renderer that made it; it must not outlive that renderer.

#include "engine/render/pixel_types.h"

#include <memory>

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

private:
    SDL_Texture* texture_;
    PixelSize size_;
};

} // namespace engine
