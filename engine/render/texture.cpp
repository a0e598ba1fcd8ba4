#include "engine/render/texture.h"

#include <SDL.h>

#include <atomic>
#include <utility>

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextTextureId{0};
}

Texture::Texture(SDL_Texture* texture, PixelSize size, Remake remake, ScaledCopy scaledCopy, bool opaque)
    : texture_(texture), id_(++g_nextTextureId), size_(size), remake_(std::move(remake)),
      scaledCopy_(std::move(scaledCopy)), opaque_(opaque) {
}

Texture::~Texture() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
}

SDL_Texture* Texture::Handle() const {
    if (texture_ == nullptr && remake_) {
        texture_ = remake_();
    }
    return texture_;
}

SDL_Texture* Texture::MakeScaledCopy(const SDL_Rect& source, PixelSize size) const {
    return scaledCopy_ ? scaledCopy_(source, size) : nullptr;
}

void Texture::ReleasePixels() const {
    if (remake_ && texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
}

} // namespace engine
