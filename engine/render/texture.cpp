#include "engine/render/texture.h"

#include <SDL.h>

#include <atomic>

namespace engine {

Texture::Texture(SDL_Texture* texture, PixelSize size) : texture_(texture), size_(size) {
}

Texture::~Texture() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
}

} // namespace engine
