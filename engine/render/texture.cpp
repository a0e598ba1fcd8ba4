/*
 * Gives each texture an id from a process-wide atomic counter, starting at 1, and destroys its SDL
 * texture.
 */
#include "engine/render/texture.h"

#include <SDL.h>

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextTextureId{0};
}

Texture::Texture(SDL_Texture* texture, PixelSize size)
    : texture_(texture), id_(++g_nextTextureId), size_(size) {
}

Texture::~Texture() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
}

} // namespace engine
